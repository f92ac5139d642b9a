#pragma once

// Helpers of the JWW tests: records with recognisable values and a file fixture.

#include "jww/jww_data.h"
#include "jww_test_writer.h"

#include "common/globals.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A packed field as a value: test macros take references, which a packed field cannot give.
template <class T>
T Val(T v) {
    return v;
}

inline TEntJwwAttr Attr(int seed, int penStyle = 1, int penColor = 2) {
    TEntJwwAttr a;
    a.lGroup = Cardinal(100 + seed);
    a.nPenStyle = std::uint8_t(penStyle);
    a.nPenColor = std::uint16_t(penColor);
    a.nPenWidth = std::uint16_t(10 + seed);
    a.nLayer = std::uint16_t(seed % 16);
    a.nGLayer = std::uint16_t((seed / 16) % 16);
    a.sFlg = std::uint16_t(0x20 + seed);
    return a;
}

inline TEntJwwLine MakeLine(int seed) {
    TEntJwwLine r;
    r.att = Attr(seed);
    r.start_x = seed;
    r.start_y = seed + 0.5;
    r.end_x = seed + 10;
    r.end_y = -seed;
    return r;
}

inline TEntJwwTen MakeTen(int seed, bool marker) {
    TEntJwwTen r;
    r.att = Attr(seed, marker ? 100 : 1);
    r.start_x = seed;
    r.start_y = 2 * seed;
    r.bKariten = 1;
    if (marker) {
        r.nCode = 5;
        r.radKaitenKaku = 0.25;
        r.dBairitsu = 3.5;
    }
    return r;
}

inline TEntJwwMoji MakeMoji(int seed, const QString& s) {
    TEntJwwMoji r;
    r.att = Attr(seed);
    r.start_x = seed;
    r.start_y = 1;
    r.end_x = seed + 20;
    r.end_y = 1;
    r.nMojiShu = 10003;
    r.dSizeX = 2.5;
    r.dSizeY = 3.5;
    r.dKankaku = 0.5;
    r.degKakudo = 30;
    r.strFontName = QStringLiteral("ＭＳ ゴシック");
    r.str = s;
    return r;
}

inline TEntJwwBlock MakeBlockRef(Cardinal number, double x = 0, double y = 0) {
    TEntJwwBlock r;
    r.att = Attr(int(number));
    r.DPKijunTen_x = x;
    r.DPKijunTen_y = y;
    r.dBairitsuX = 1;
    r.dBairitsuY = 1;
    r.nNumber = number;
    return r;
}

inline TEntJwwBlockDefFix MakeDefFix(Cardinal number, Cardinal dtime = 7) {
    TEntJwwBlockDefFix d;
    d.att = Attr(int(number) + 40);
    d.nNumber = number;
    d.bRefferd = 1;
    d.dtime = dtime;
    return d;
}

// A header at the writer's version from a blank document.
inline JwwTestWriter HeaderOnly(int version) {
    JwwTestWriter w(version);
    w.Header(TJwwData());
    return w;
}

// Drawings written into a temporary folder and read back; the globals start fresh.
class JwwFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { ResetGlobals(); }

    QString Path(const QString& name) const { return dir.filePath(name); }

    QString Save(const JwwTestWriter& w, const QString& name = QStringLiteral("t.jww")) {
        const QString path = Path(name);
        EXPECT_TRUE(w.Save(path));
        return path;
    }

    // Reads the bytes from memory, as FileIn reads a file.
    bool Read(const JwwTestWriter& w) { return doc.FileInBytes(w.Bytes(), Path("t.jww")); }

    QTemporaryDir dir;
    TJwwData doc;
};
