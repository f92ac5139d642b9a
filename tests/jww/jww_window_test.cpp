#include "jww_test_support.h"

#include "io/byte_cursor.h"
#include "jww/jww_bind_image.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace {

template <class T>
QByteArray RawOf(const QVector<T>& a) {
    return QByteArray(reinterpret_cast<const char*>(a.constData()),
                      a.size() * qsizetype(sizeof(T)));
}

// What a read leaves, as bytes: counts, fixed parts, strings and the written image.
QByteArray Summary(const TJwwData& d, const QString& imageFolder) {
    QByteArray out = d.LastError.toUtf8() + '|' + d.Enthd.strMemo.toUtf8() + '|';
    for (int n : {d.Enthd.n1, d.Enthd.n2, d.EntLineN, d.EntTenN, d.EntMojiN, d.EntBlockN,
                  d.EntBlockDefN, d.BindImageN, int(d.MojiEncode)})
        out += QByteArray::number(n) + ',';
    out += RawOf(d.EntNo) + RawOf(d.EntLine) + RawOf(d.EntTen) + RawOf(d.EntBlock);
    for (const TEntJwwMoji& m : d.EntMoji)
        out += QByteArray(reinterpret_cast<const char*>(static_cast<const TEntJwwMojiFix*>(&m)),
                          sizeof(TEntJwwMojiFix)) +
               m.strFontName.toUtf8() + '|' + m.str.toUtf8() + '|';
    for (const TEntJwwBlockDef& def : d.EntBlockDef)
        out += def.strName.toUtf8() + '|' + QByteArray::number(def.N) + RawOf(def.mNo) +
               RawOf(def.mLine) + RawOf(def.mTen);
    for (const TBindImageType& image : d.BindImage) {
        QFile f(BindImagePath(imageFolder, image.Fname));
        out += image.Fname.toUtf8() + '|' + QByteArray::number(image.Fsize) + '|';
        if (f.open(QIODevice::ReadOnly)) out += f.readAll();
    }
    return out;
}

// A drawing whose records, strings (8-bit and wide), escaped counts and image all straddle the
// edges of small windows.
QByteArray Drawing() {
    JwwTestWriter w(700);
    w.Header(TJwwData()).Count(6, true).Line(MakeLine(1)).Ten(MakeTen(2, true));
    w.Moji(MakeMoji(3, QStringLiteral("通り芯 X1"))).Block(MakeBlockRef(1));
    w.SetWide(true).Moji(MakeMoji(4, QStringLiteral("寝室"))).SetWide(false);
    w.Line(MakeLine(5));
    w.Count(1, true).BlockDef(MakeDefFix(1), QStringLiteral("部品"), 2);
    w.Line(MakeLine(6)).Ten(MakeTen(7, false));
    QByteArray image;
    for (int i = 0; i < 150; ++i)
        image.append(char(i * 7));
    w.I32(1).Image("a.bmp", image);
    return w.Bytes();
}

class JwwWindowTest : public JwwFileTest {
protected:
    // Reads bytes as FileIn does, through a window of the given size, or from memory for 0.
    QByteArray Read(const QByteArray& bytes, qsizetype window) {
        QDir(Path("img")).removeRecursively();
        EXPECT_TRUE(QDir(dir.path()).mkdir("img"));
        TJwwData d;
        d.BindImageFolder = Path("img") + "/";
        d.BindImageExp = true;
        QBuffer device;
        device.setData(bytes);
        EXPECT_TRUE(device.open(QIODevice::ReadOnly));
        ByteCursor memory(bytes);
        ByteCursor windowed(device, bytes.size(), window);
        d.ReadStream(window > 0 ? windowed : memory, QString(), -1);
        return Summary(d, d.BindImageFolder);
    }
};

// Wherever the window's edges fall, whole or cut anywhere, a file reads to the same document
// and writes the same image as it does from memory.
TEST_F(JwwWindowTest, AWindowReadsAsMemoryDoes) {
    const QByteArray bytes = Drawing();
    const qsizetype headerEnd = HeaderOnly(700).Size();
    const QByteArray whole = Read(bytes, 0);
    ASSERT_TRUE(whole.startsWith("||6,1,2,1,2,1,1,1,1,")) << whole.left(40).toStdString();
    for (qsizetype window = 1; window <= 64; ++window)
        ASSERT_EQ(Read(bytes, window), whole) << window;
    for (qsizetype window : {5, 16, 37}) {
        for (qsizetype cut = headerEnd - 8; cut < bytes.size(); ++cut) {
            const QByteArray part = bytes.left(cut);
            ASSERT_EQ(Read(part, window), Read(part, 0)) << window << " " << cut;
        }
    }
}

} // namespace
