#include "jww_test_support.h"

#include "io/byte_cursor.h"

#include <QBuffer>
#include <QFile>

#include <vector>

// The reserved header row (three Doubles, an Integer, two Doubles) is 44 bytes as this program
// writes it; other programs pad the Integer to 8 bytes, 48 in all. Both forms read to the same
// drawing, and a damaged file of either form fails as a damaged file always has.

namespace {

// The row's Integer and the Double before it; together they appear nowhere else in a drawing,
// so that the place of the padding can be found.
constexpr double kDm13 = 0.3;
constexpr int kDm1 = 0x5A5A1234;

const int kVersions[] = {231, 351, 420, 600, 700};

// A drawing with the usual tables and every value of the reserved row set.
TJwwData Source() {
    TJwwData d;
    SetStandardTables(d);
    TEntJwwHeader& h = d.Enthd;
    h.strMemo = QStringLiteral("memo");
    h.dDm11 = 0.1, h.dDm12 = 0.2, h.dDm13 = kDm13, h.lnDm1 = kDm1, h.dDm21 = 0.4, h.dDm22 = 0.5;
    h.dMojiBG = 1.5, h.nMojiBG = 2;
    return d;
}

// Header, objects and what follows them, as they were read or are to be written.
QByteArray Write(const TJwwData& d, int ver, int defs = 0) {
    JwwTestWriter w(ver);
    w.Header(d).Count(d.EntLineN + d.EntMojiN + d.EntSolidN);
    for (const TEntJwwLine& r : d.EntLine)
        w.Line(r);
    for (const TEntJwwMoji& r : d.EntMoji)
        w.Moji(r);
    for (const TEntJwwSolid& r : d.EntSolid)
        w.Solid(r);
    w.Count(defs);
    if (ver >= 700) w.I32(d.BindImageN);
    return w.Bytes();
}

// The packed form: a line, a text and a solid.
QByteArray Packed(int ver) {
    TJwwData d = Source();
    d.EntLine = {MakeLine(1)};
    d.EntMoji = {MakeMoji(2, QStringLiteral("abc"))};
    d.EntSolid = {MakeSolid(3, 10)};
    d.EntLineN = d.EntMojiN = d.EntSolidN = 1;
    return Write(d, ver);
}

QByteArray HeaderOf(const TJwwData& d, int ver) {
    return JwwTestWriter(ver).Header(d).Bytes();
}

// The aligned form of packed bytes: four bytes of padding after the row's Integer.
QByteArray Aligned(const QByteArray& packed) {
    const QByteArray mark = JwwTestWriter().F64(kDm13).I32(kDm1).Bytes();
    const qsizetype at = packed.indexOf(mark);
    EXPECT_GT(at, 0);
    EXPECT_EQ(packed.indexOf(mark, at + 1), -1);
    return QByteArray(packed).insert(at + mark.size(), QByteArray(4, '\xCD'));
}

class JwwHeaderWidthTest : public JwwFileTest {
protected:
    QString SaveBytes(const QByteArray& bytes) {
        const QString path = Path(QStringLiteral("w.jww"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return path;
    }

    // Through a device read a few bytes at a time, so that going back to the start crosses
    // windows.
    bool ReadWindowed(const QByteArray& bytes) {
        QBuffer device;
        device.setData(bytes);
        EXPECT_TRUE(device.open(QIODevice::ReadOnly));
        ByteCursor in(device, bytes.size(), 7);
        return doc.ReadStream(in, QString(), -1);
    }
};

TEST_F(JwwHeaderWidthTest, BothFormsReadTheSameDrawing) {
    for (int ver : kVersions) {
        const QByteArray packed = Packed(ver);
        for (const QByteArray& bytes : {packed, Aligned(packed)}) {
            const bool aligned = bytes.size() != packed.size();
            for (int way = 0; way < 3; ++way) {
                SCOPED_TRACE(testing::Message()
                             << ver << (aligned ? " aligned" : " packed") << " way " << way);
                const bool ok = way == 0   ? doc.FileInBytes(bytes, Path("t.jww"))
                                : way == 1 ? doc.FileIn(SaveBytes(bytes))
                                           : ReadWindowed(bytes);
                ASSERT_TRUE(ok) << doc.LastError.toStdString();
                EXPECT_TRUE(doc.LastError.isEmpty());
                EXPECT_FALSE(doc.MojiEncode);
                EXPECT_EQ(Write(doc, ver), packed);
            }
        }
    }
}

TEST_F(JwwHeaderWidthTest, HeaderAndPreviewReadsTakeTheAlignedForm) {
    for (int ver : kVersions) {
        SCOPED_TRACE(ver);
        const QByteArray aligned = Aligned(Packed(ver));
        ASSERT_TRUE(doc.FileHeaderInBytes(aligned));
        EXPECT_EQ(HeaderOf(doc, ver), HeaderOf(Source(), ver));
        ASSERT_TRUE(doc.FilePrevInBytes(aligned, 2));
        EXPECT_EQ(HeaderOf(doc, ver), HeaderOf(Source(), ver));
        EXPECT_EQ(doc.EntLineN + doc.EntMojiN + doc.EntSolidN, 2);
        EXPECT_EQ(doc.EntMoji.value(0).str, QStringLiteral("abc"));
    }
}

// A damaged file of either form keeps what it kept before and gives the same failure text; the
// header stays the one stored wherever the damage leaves it intact.
TEST_F(JwwHeaderWidthTest, DamagedFilesFailAsBefore) {
    const int ver = 600;
    const QByteArray packed = Packed(ver);
    const QByteArray aligned = Aligned(packed);
    const qsizetype headerEnd = HeaderOf(Source(), ver).size();
    const qsizetype lineEnd = headerEnd + 2 + 2 + 2 + 2 + 8 + 47; // count, new class, line
    QByteArray unknownClass = aligned;
    unknownClass.replace(QByteArray("CDataSen"), QByteArray("CDataXyz"));
    QByteArray badMagic = aligned;
    badMagic[0] = 'X';
    QByteArray badVersion = aligned;
    badVersion[8] = char(701 & 0xFF);

    struct Row {
        const char* name;
        QByteArray bytes;
        const char* error;
        int kept;          // entities
        bool storedHeader; // the header as written
    };
    const std::vector<Row> rows = {
        {"packed, cut after the header", packed.left(headerEnd + 1), "File I/O Error", 0, true},
        {"aligned, cut after the header", aligned.left(headerEnd + 5), "File I/O Error", 0, true},
        {"packed, cut in the text", packed.left(lineEnd + 30), "File I/O Error", 1, true},
        {"aligned, cut in the text", aligned.left(lineEnd + 34), "File I/O Error", 1, true},
        {"aligned, unknown first class", unknownClass, "File I/O Error", 0, true},
        {"aligned, cut in the header", aligned.left(headerEnd - 20), "File I/O Error", 0, false},
        {"bad magic", badMagic, "JWW-Header Error", 0, false},
        {"bad version", badVersion, "JWW-Version Error", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(doc.FileInBytes(row.bytes));
        EXPECT_EQ(doc.LastError, QString::fromLatin1(row.error));
        EXPECT_EQ(doc.EntLineN + doc.EntMojiN + doc.EntSolidN, row.kept);
        EXPECT_EQ(Val(doc.EntLine.value(0).end_x), row.kept ? Val(MakeLine(1).end_x) : 0);
        EXPECT_EQ(HeaderOf(doc, ver) == HeaderOf(Source(), ver), row.storedHeader);
    }
}

// A header whose text settings are all zero fits either width; the objects after it decide.
TEST_F(JwwHeaderWidthTest, ObjectsDecideWhenTheHeaderFitsEitherWidth) {
    for (int ver : kVersions) {
        SCOPED_TRACE(ver);
        TJwwData d;
        d.Enthd.dDm13 = kDm13, d.Enthd.lnDm1 = kDm1;
        d.Enthd.adMojiKijunZureY2 = 1.0;
        d.EntLine = {MakeLine(1)};
        d.EntLineN = 1;
        const QByteArray packed = Write(d, ver);
        ASSERT_TRUE(doc.FileInBytes(Aligned(packed)));
        EXPECT_EQ(Write(doc, ver), packed);
    }
}

// Text settings that no drawing of the desktop program has do not make a file of this program's
// form be read as the other: the aligned read fits no better, and the packed read stands.
TEST_F(JwwHeaderWidthTest, UnusualTextSettingsStayPacked) {
    for (int ver : kVersions) {
        SCOPED_TRACE(ver);
        TJwwData d = Source();
        d.EntMoj[0].adMojiX = 1e-20;
        d.EntMoj[1].anMojiCol = -1;
        d.Enthd.dMojiSizeY = 1e12;
        d.EntLine = {MakeLine(1)};
        d.EntLineN = 1;
        const QByteArray bytes = Write(d, ver);
        ASSERT_TRUE(doc.FileInBytes(bytes));
        EXPECT_EQ(Write(doc, ver), bytes);
    }
}

} // namespace
