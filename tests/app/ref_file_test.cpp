/*
 * Tests how the reference-variable file is found and read: ReadRefFileName takes the REF_FILE
 * entry from a Jw_cad settings file, ReadRefVars keeps the usable "%%name<TAB>value" lines of that
 * file, and LocateRefFile settles which folder the file is in. Each test writes its input with
 * WriteFile into a QTemporaryDir that is removed when the test ends, then checks what the function
 * returns.
 */
#include "app/ref_file.h"

#include "common/cp932.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes text in code page 932, as Jw_cad does.
QString WriteFile(const QString& path, const QString& text) {
    // The path is returned so that a caller can write a file and pass its name on in one
    // expression; a file that will not open is a test failure, but the write is still tried.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Cp932::Encode(text));
    return path;
}

// One settings-file text and the name expected from it, "" where no name should be found.
struct RefNameCase {
    const char* jwf;
    const char* expected;
};

TEST(ReadRefFileName, FindsTheEntryUpperCased) {
    // Traced: the key matches in any case, with blanks around key and value dropped, and the value
    // is upper-cased; the first entry wins; a line beginning with END, even ENDING=1, ends the
    // search before a later entry; REF_FILES is another key.
    const RefNameCase cases[] = {
        {"[General]\r\nREF_FILE=vars.txt\r\n", "VARS.TXT"},
        {"ref_file = C:\\Jww\\MyVars.txt  \r\n", "C:\\JWW\\MYVARS.TXT"},
        {"  REF_FILE=\tvars.txt\r\nREF_FILE=other.txt\r\n", "VARS.TXT"},
        {"END\r\nREF_FILE=vars.txt\r\n", ""},
        {"ENDING=1\r\nREF_FILE=vars.txt\r\n", ""},
        {"REF_FILES=vars.txt\r\n", ""},
        {"no entry here\n", ""},
        {"", ""},
    };
    QTemporaryDir tmp;
    for (const RefNameCase& c : cases) {
        // Every case rewrites the same file, so each read sees only that case's text.
        const QString jwf = WriteFile(tmp.filePath("Jw_win.jwf"), QString::fromUtf8(c.jwf));
        EXPECT_EQ(ReadRefFileName(jwf), QString::fromUtf8(c.expected)) << c.jwf;
    }
}

TEST(ReadRefFileName, MissingSettingsFileGivesNoName) {
    EXPECT_EQ(ReadRefFileName(""), "");
    EXPECT_EQ(ReadRefFileName("/nonexistent/Jw_win.jwf"), "");
}

TEST(ReadRefVars, KeepsOnlyWellFormedUserVariables) {
    QTemporaryDir tmp;
    const QString file = WriteFile(tmp.filePath("vars.txt"),
                                   QStringLiteral("%%会社\t株式会社ルロズ\r\n"
                                                  "%%no tab here\r\n"
                                                  "%%a b\tname with a space\r\n"
                                                  "%%全角　空白\tname with an ideographic space\r\n"
                                                  "a%%b\tdoes not begin with %%\r\n"
                                                  "\tno name\r\n"
                                                  "%%ctrl\tx\x01y\tz\r\n"
                                                  "%%last\tno line end"));
    // Of the eight lines only three are kept. A name must begin with %%, be followed by a tab and
    // hold no space, ASCII or ideographic. Control characters and the second tab are dropped from
    // a value, so "x\x01y\tz" becomes "xyz". A last line with no line end still counts.
    const QVector<TRefVarEntry> vars = ReadRefVars(file);
    ASSERT_EQ(vars.size(), 3);
    EXPECT_EQ(vars[0].name, QStringLiteral("%%会社"));
    EXPECT_EQ(vars[0].value, QStringLiteral("株式会社ルロズ"));
    EXPECT_EQ(vars[1].name, "%%ctrl");
    EXPECT_EQ(vars[1].value, "xyz");
    EXPECT_EQ(vars[2].name, "%%last");
    EXPECT_EQ(vars[2].value, "no line end");
}

TEST(ReadRefVars, MissingFileGivesNothing) {
    EXPECT_TRUE(ReadRefVars("/nonexistent/vars.txt").isEmpty());
}

TEST(LocateRefFile, FolderOfTheNameThenOfTheDrawingThenOfTheProgram) {
    QTemporaryDir tmp;
    const QString own = tmp.filePath("own") + "/";
    const QString drawing = tmp.filePath("drawings") + "/";
    const QString exe = tmp.filePath("bin") + "/";
    for (const QString& d : {own, drawing, exe})
        QDir().mkpath(d);
    WriteFile(own + "VARS.TXT", "");
    WriteFile(drawing + "MyVars.txt", "");

    // A name that is itself an existing path is returned unchanged.
    EXPECT_EQ(LocateRefFile(own + "VARS.TXT", drawing + "a.jww", exe), own + "VARS.TXT");
    // Otherwise the drawing's folder is searched without regard to case, so MYVARS.TXT finds
    // MyVars.txt.
    EXPECT_EQ(LocateRefFile("MYVARS.TXT", drawing + "a.jww", exe), drawing + "MyVars.txt");
    // With no drawing, the program's folder is returned with the name, though no such file was
    // written there.
    EXPECT_EQ(LocateRefFile("MYVARS.TXT", "", exe), exe + "MYVARS.TXT");
}

} // namespace
