#include "jww_test_support.h"

#include "jww/jws_data.h"

#include "graphics/gra_attribute.h"

#include <QFile>

namespace {

// A figure's header with its base point, group scales, reserved values and extent rectangle.
TJwsData Source() {
    TJwsData d;
    d.Enthd.BasePoint_x = 12.5;
    d.Enthd.BasePoint_y = -7;
    d.Enthd.dmy03 = 33;
    d.Enthd.dmy14 = 1.25;
    d.Enthd.Mx1 = -1;
    d.Enthd.My1 = -2;
    d.Enthd.Mx2 = 300;
    d.Enthd.My2 = 200;
    d.EntLgrp.resize(16);
    for (int g = 0; g < 16; ++g)
        d.EntLgrp[g].adScale = 10 + g;
    return d;
}

// Every entity class and a definition that holds a line and places another definition.
void Objects(JwwTestWriter& w) {
    w.Count(8).Line(MakeLine(1)).Enko(MakeEnko(2)).Ten(MakeTen(3, true)).Ten(MakeTen(4, false));
    w.Moji(MakeMoji(5, QStringLiteral("部品 A"))).Sunpo(MakeSunpo(6)).Solid(MakeSolid(16, 10));
    w.Block(MakeBlockRef(1, 40, 50));
    w.Count(2).BlockDef(MakeDefFix(1), QStringLiteral("取手"), 2).Line(MakeLine(20));
    w.Block(MakeBlockRef(2));
    w.BlockDef(MakeDefFix(2), QStringLiteral("内"), 1).Moji(MakeMoji(21, QStringLiteral("x")));
}

template <class T>
QByteArray RawOf(const QVector<T>& a) {
    return QByteArray(reinterpret_cast<const char*>(a.constData()),
                      a.size() * qsizetype(sizeof(T)));
}

// What a read leaves of the objects, as bytes.
template <class Doc>
QByteArray Summary(const Doc& d) {
    QByteArray out;
    for (int n : {d.Enthd.n1, d.Enthd.n2, d.EntLineN, d.EntEnkoN, d.EntTenN, d.EntMojiN,
                  d.EntSunpoN, d.EntSolidN, d.EntBlockN, d.EntBlockDefN, d.EntBlockTreeN})
        out += QByteArray::number(n) + ',';
    out += RawOf(d.EntNo) + RawOf(d.EntLine) + RawOf(d.EntEnko) + RawOf(d.EntTen) +
           RawOf(d.EntSolid) + RawOf(d.EntBlock);
    for (const TEntJwwMoji& m : d.EntMoji)
        out += m.str.toUtf8() + '|' + m.strFontName.toUtf8() + '|';
    for (const TEntJwwSunpo& s : d.EntSunpo)
        out += s.Moji.str.toUtf8() + '|' + QByteArray::number(s.Kt2.start_x) + '|';
    for (const TEntJwwBlockDef& def : d.EntBlockDef)
        out += def.strName.toUtf8() + '|' + RawOf(def.mNo) + RawOf(def.mLine) + RawOf(def.mBlock);
    for (const TEntJwwBlockTree& node : d.EntBlockTree)
        out += node.name.toUtf8() + QByteArray::number(node.x) + QByteArray::number(node.level);
    return out;
}

class JwsFileTest : public JwwFileTest {
protected:
    static QByteArray Figure(int version, const TJwsData& header = Source()) {
        JwwTestWriter w(version);
        w.Header(header);
        Objects(w);
        return w.Bytes();
    }

    TJwsData jws;
};

// The check looks at the magic and the version only; the header read needs all 452 bytes.
TEST_F(JwsFileTest, HeaderCases) {
    const QByteArray whole = Figure(700);
    QByteArray jwwMagic = whole;
    jwwMagic.replace(0, 7, "JwwData");
    const struct Row {
        const char* what;
        QByteArray bytes;
        bool check, header;
        const char* error;
    } rows[] = {
        {"version 229", Figure(229), false, false, "JWS-Version Error"},
        {"version 230", Figure(230), true, true, ""},
        {"version 700", whole, true, true, ""},
        {"version 701", Figure(701), false, false, "JWS-Version Error"},
        {"another magic", jwwMagic, false, false, "JWS-Header Error"},
        {"cut in the header", whole.left(451), true, false, "File I/O Error"},
        {"no version", whole.left(203), false, false, "JWS-Version Error"},
        {"empty", QByteArray(), false, false, "JWS-Header Error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(jws.FileCheckBytes(row.bytes), row.check);
        EXPECT_EQ(jws.FileHeaderInBytes(row.bytes), row.header);
        EXPECT_EQ(jws.LastError, QString::fromLatin1(row.error));
        const QString path = Path("h.jws");
        ASSERT_TRUE(JwwTestWriter().Raw(row.bytes).Save(path));
        EXPECT_EQ(jws.FileCheck(path), row.check);
    }
    EXPECT_FALSE(jws.FileCheck(Path("missing.jws")));
    EXPECT_FALSE(jws.FileIn(Path("missing.jws")));
    EXPECT_EQ(jws.LastError, "File I/O Error");
}

TEST_F(JwsFileTest, HeaderFieldsAndLayerGroups) {
    ASSERT_TRUE(jws.FileHeaderInBytes(Figure(600)));
    const TEntJwsHeader& h = jws.Enthd;
    EXPECT_EQ(h.jwID, "JwsData");
    EXPECT_EQ(h.jwVer, 600);
    EXPECT_EQ(h.BasePoint_x, 12.5);
    EXPECT_EQ(h.BasePoint_y, -7);
    EXPECT_EQ(h.dmy03, 33);
    EXPECT_EQ(h.dmy14, 1.25);
    EXPECT_EQ(h.Mx1, -1);
    EXPECT_EQ(h.My2, 200);
    ASSERT_EQ(jws.EntLgrp.size(), 16);
    for (int g = 0; g < 16; ++g) {
        SCOPED_TRACE(g);
        const TEntJwwLayerGroup& grp = jws.EntLgrp[g];
        EXPECT_EQ(grp.aStrGLayName, "");
        EXPECT_EQ(grp.anGLay, 2);
        EXPECT_EQ(grp.anWriteLay, 0);
        EXPECT_EQ(grp.anGLayProtect, 0);
        EXPECT_EQ(grp.adScale, 10 + g);
    }
    EXPECT_TRUE(jws.EntMoj.isEmpty()); // text types come only from the defaults
}

// The object stream of a figure is a drawing's: the same bytes after either header read to the
// same entities, definitions and block tree, in every generation of the format.
TEST_F(JwsFileTest, EveryEntityClassReadsAsInADrawing) {
    for (int version : {230, 351, 420, 600}) {
        SCOPED_TRACE(version);
        JwwTestWriter w(version);
        w.Header(TJwwData());
        Objects(w);
        ASSERT_TRUE(doc.FileInBytes(w.Count(0).Bytes()));
        ASSERT_TRUE(jws.FileInBytes(Figure(version)));
        EXPECT_EQ(jws.Enthd.n1, 8);
        EXPECT_EQ(jws.EntBlockTreeN, 2);
        EXPECT_EQ(Summary(jws), Summary(doc));
    }
}

TEST_F(JwsFileTest, ADamagedFigureKeepsWhatWasRead) {
    const QByteArray whole = Figure(700);
    EXPECT_FALSE(jws.FileInBytes(whole.left(whole.size() - 40)));
    EXPECT_EQ(jws.LastError, "File I/O Error");
    EXPECT_EQ(jws.EntLineN, 1);
    EXPECT_EQ(jws.EntBlockN, 1);
    EXPECT_EQ(jws.EntBlockDefN, 2);
    EXPECT_EQ(jws.Enthd.BasePoint_x, 12.5);
}

// A figure has no memo, editing time or print scale: a read leaves none of a drawing's behind.
TEST_F(JwsFileTest, TextVariablesOfAnEarlierDrawingAreCleared) {
    TJwwData memo;
    memo.Enthd.strMemo = QStringLiteral("一行目\r\n二行目");
    memo.Enthd.lnDrawTime = 3600;
    memo.Enthd.dPrtBairitsu = 0.5;
    ASSERT_TRUE(
        doc.FileInBytes(JwwTestWriter(600).Header(memo).Count(0).Count(0).Bytes(), "a.jww"));
    ASSERT_FALSE(doc.Info.MemoText.isEmpty());
    jws.Info = doc.Info;

    ASSERT_TRUE(jws.FileInBytes(Figure(600), "part.jws"));
    EXPECT_EQ(jws.Info.CurFileName, "part.jws");
    EXPECT_TRUE(jws.Info.MemoText.isEmpty());
    EXPECT_TRUE(jws.Info.MemoLine1.isEmpty());
    EXPECT_TRUE(jws.Info.MemoRest.isEmpty());
    EXPECT_TRUE(jws.Info.DrawTimeText.isEmpty());
    EXPECT_EQ(jws.Info.PrintScale, 1.0);

    // A preview names no file to the text variables.
    ASSERT_TRUE(jws.FilePrevInBytes(Figure(600), 3));
    EXPECT_TRUE(jws.Info.CurFileName.isEmpty());
    EXPECT_EQ(jws.EntLineN + jws.EntEnkoN + jws.EntTenN, 3);
}

// Every layer is shown at its group's scale; a damaged scale counts as 1.
TEST_F(JwsFileTest, LayerStatesForTheAttributeTable) {
    TgraAttribute att;
    TJwsData header = Source();
    header.EntLgrp[3].adScale = 0;
    ASSERT_TRUE(jws.FileInBytes(Figure(600, header)));
    for (int i = 0; i < 256; ++i)
        att.SetAttrLayer(i, 3, 7.0);
    jws.SetGAttLayer(att);
    EXPECT_EQ(att.GetAttrLayerState(0x25), 1);
    EXPECT_DOUBLE_EQ(att.GetAttrLayerScale(0x25), 1.0 / 12);
    EXPECT_DOUBLE_EQ(att.GetAttrLayerScale(0x3F), 1.0);
    EXPECT_EQ(att.GetAttrLayerState(0xFF), 1);
}

// Emptying keeps the image folder and flags that belong to the shell; packing only renames an
// entry whose packed file is already there.
TEST_F(JwsFileTest, DataInitAndImages) {
    ASSERT_TRUE(jws.FileInBytes(Figure(700)));
    jws.BindImageFolder = dir.path() + "/";
    jws.BindImageExp = jws.BindImageExr = true;
    jws.BindImage = {{"a.bmp", 1, false}, {"b.bmp", 1, false}};
    jws.BindImageN = 2;
    QFile(Path("a.bmp.gz")).open(QIODevice::WriteOnly);
    jws.BindImagePack();
    EXPECT_EQ(jws.BindImage[0].Fname, "a.bmp.gz");
    EXPECT_EQ(jws.BindImage[1].Fname, "b.bmp");
    EXPECT_FALSE(QFile::exists(Path("b.bmp.gz")));

    jws.DataInit();
    EXPECT_EQ(jws.EntLineN, 0);
    EXPECT_TRUE(jws.EntLine.isEmpty());
    EXPECT_EQ(jws.BindImageN, 0);
    EXPECT_EQ(jws.Enthd.BasePoint_x, 0);
    EXPECT_TRUE(jws.Enthd.jwID.isEmpty());
    EXPECT_EQ(jws.BindImageFolder, dir.path() + "/");
    EXPECT_TRUE(jws.BindImageExp && jws.BindImageExr);
}

} // namespace
