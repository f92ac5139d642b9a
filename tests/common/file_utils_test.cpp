/*
 * Checks the path and file helpers: splitting paths on slash or backslash, swapping extensions,
 * and, in a fresh temporary folder per test, existence checks, deletion, creation and write times,
 * block copying and recognising one file under several names. Missing or empty paths are expected
 * to give false, zero or no new file. Files are written and read back with QFile, so the helpers
 * are judged by the bytes on disk.
 */
#include "common/file_utils.h"

#include "common/date_time.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// gtest prints std::string mismatches readably, and toStdString gives UTF-8.
std::string U8(const QString& s) {
    return s.toStdString();
}

TEST(FileUtilsTest, AddDelimKeepsAnExistingDelimiter) {
    // An empty path gets "/" alone, and a trailing backslash counts as a delimiter just like '/'.
    EXPECT_EQ(U8(AddDelim("")), "/");
    EXPECT_EQ(U8(AddDelim("/tmp")), "/tmp/");
    EXPECT_EQ(U8(AddDelim("/tmp/")), "/tmp/");
    EXPECT_EQ(U8(AddDelim("C:\\jww\\")), "C:\\jww\\");
}

// Paths stored in drawings come from Windows, so "\" separates folders as well as "/".
TEST(FileUtilsTest, PathParts) {
    struct Row {
        QString path;
        const char* dir;
        const char* name;
        const char* ext;
    };
    // ExtOf lowercases and takes the last dot of the name only, never one in a folder; a zero
    // character makes DirOf and NameOf empty while ExtOf still returns ".bmp".
    const std::vector<Row> rows = {
        {"C:\\jww\\a.bmp", "C:\\jww\\", "a.bmp", ".bmp"},
        {"/home/u/図面.JWW", "/home/u/", "図面.JWW", ".jww"},
        {"C:\\jww/mixed\\b.Png", "C:\\jww/mixed\\", "b.Png", ".png"},
        {"a.tar.gz", "", "a.tar.gz", ".gz"},
        {"dir.v2/readme", "dir.v2/", "readme", ""},
        {"C:\\jww\\", "C:\\jww\\", "", ""},
        {"/", "/", "", ""},
        {"", "", "", ""},
        {QString("dir/a") + QChar(u'\0') + ".bmp", "", "", ".bmp"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(U8(r.path));
        EXPECT_EQ(U8(DirOf(r.path)), r.dir);
        EXPECT_EQ(U8(NameOf(r.path)), r.name);
        EXPECT_EQ(U8(ExtOf(r.path)), r.ext);
    }
}

TEST(FileUtilsTest, SwapExt) {
    struct Row {
        const char* path;
        const char* ext;
        const char* expected;
    };
    // An empty extension strips the last one, and a name without one gets the new extension
    // appended, after either kind of separator.
    const std::vector<Row> rows = {
        {"C:\\jww\\a.bmp", ".png", "C:\\jww\\a.png"},
        {"a.tar.gz", "", "a.tar"},
        {"dir.v2/readme", ".txt", "dir.v2/readme.txt"},
        {"dir.v2\\readme", ".txt", "dir.v2\\readme.txt"},
        {"", ".ini", ".ini"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(U8(SwapExt(r.path, r.ext)), r.expected);
    }
    EXPECT_EQ(U8(SwapExt(QString("a") + QChar(u'\0') + ".bmp", ".png")), "");
}

// Each test gets its own QTemporaryDir, removed with the fixture, so no test sees another's files.
class FileUtilsDirTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp_.isValid()); }

    QString Path(const QString& name) const { return tmp_.filePath(name); }

    // Checks use EXPECT because gtest's ASSERT cannot be used in a function that returns a value;
    // the full path is returned.
    QString Write(const QString& name, const QByteArray& data) const {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(data), data.size());
        return f.fileName();
    }

    // A failed open yields a marker that no test content equals, so the comparison fails instead
    // of matching empty data.
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

private:
    QTemporaryDir tmp_;
};

TEST_F(FileUtilsDirTest, MissingFilesGiveFalseAndZero) {
    const QString missing = Path("missing.jww");
    EXPECT_FALSE(FileThere(missing));
    EXPECT_FALSE(DelFile(missing));
    EXPECT_FALSE(DelDir(Path("missing")));
    EXPECT_EQ(FileCTime(missing), 0);
    EXPECT_EQ(FileWTime(missing), 0);
    EXPECT_FALSE(FileThere(""));
    EXPECT_FALSE(DelFile(""));
    EXPECT_FALSE(DelDir(""));

    // Copying from a missing source must not create the destination.
    CopyFileBlk(missing, Path("copy.jww"));
    EXPECT_FALSE(QFile::exists(Path("copy.jww")));
}

TEST_F(FileUtilsDirTest, FileThereMeansARegularFileThroughLinks) {
    const QString file = Write("a.bmp", "x");
    ASSERT_TRUE(QDir(Path("")).mkdir("sub"));
    ASSERT_TRUE(QFile::link(file, Path("link.bmp")));
    // A link whose target is gone does not count as a file, and neither does a folder.
    ASSERT_TRUE(QFile::link(Path("gone.bmp"), Path("dangling.bmp")));

    EXPECT_TRUE(FileThere(file));
    EXPECT_TRUE(FileThere(Path("link.bmp")));
    EXPECT_FALSE(FileThere(Path("dangling.bmp")));
    EXPECT_FALSE(FileThere(Path("sub")));
}

TEST_F(FileUtilsDirTest, DelFileAndDelDir) {
    const QString file = Write("a.bmp", "x");
    ASSERT_TRUE(QDir(Path("")).mkpath("full/inner"));
    ASSERT_TRUE(QDir(Path("")).mkdir("empty"));

    EXPECT_FALSE(DelFile(Path("empty"))); // a folder is not a file
    EXPECT_FALSE(DelDir(file));
    // A folder that still holds something is refused and left whole.
    EXPECT_FALSE(DelDir(Path("full"))); // not recursive
    EXPECT_TRUE(QDir(Path("full/inner")).exists());

    EXPECT_TRUE(DelFile(file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(DelDir(Path("empty")));
    EXPECT_FALSE(QDir(Path("empty")).exists());
}

TEST_F(FileUtilsDirTest, FileTimesInLocalTime) {
    // The window from two seconds before writing to two seconds after the check bounds the birth
    // time.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    const QString file = Write("a.jww", "x");
    const QDateTime written(QDate(2001, 2, 3), QTime(4, 5, 6));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
    }
    // The modification time set through Qt must come back from FileWTime as the same local date
    // and time.
    EXPECT_NEAR(FileWTime(file), DateTimeFromQt(written), 1e-8);

    // The birth time where the file system keeps one, else the last write.
    const TDateTime created = FileCTime(file);
    if (QFileInfo(file).birthTime().isValid()) {
        EXPECT_GE(created, DateTimeFromQt(before));
        EXPECT_LE(created, DateTimeFromQt(QDateTime::currentDateTime().addSecs(2)));
    } else {
        EXPECT_EQ(created, FileWTime(file));
    }
}

// Sizes around the 4096-byte block.
TEST_F(FileUtilsDirTest, CopyFileBlkCopiesEveryByte) {
    // Empty, one byte, one below, at and one above the block, and several blocks plus a remainder.
    for (int size : {0, 1, 4095, 4096, 4097, 3 * 4096 + 17}) {
        SCOPED_TRACE(size);
        QByteArray data(size, '\0');
        for (int i = 0; i < size; ++i)
            data[i] = char(i * 7 + i / 256);
        const QString src = Write("src.bin", data);
        CopyFileBlk(src, Path("dst.bin"));
        EXPECT_EQ(Read(Path("dst.bin")), data);
    }
}

TEST_F(FileUtilsDirTest, CopyFileBlkReplacesTheDestination) {
    const QString src = Write("src.bin", "short");
    const QString dst = Write("dst.bin", QByteArray(10000, 'x'));
    // The 10000-byte destination must end up only as long as the source, so it has to be
    // truncated, not overwritten in place.
    CopyFileBlk(src, dst);
    EXPECT_EQ(Read(dst), "short");
}

TEST_F(FileUtilsDirTest, CopyFileBlkOntoItselfKeepsTheFile) {
    const QString src = Write("a.bmp", "image");
    ASSERT_TRUE(QFile::link(src, Path("link.bmp")));
    // Copying onto the same file, directly, through a link or through another spelling of its
    // path, must not empty it first.
    CopyFileBlk(src, src);
    CopyFileBlk(src, Path("link.bmp"));
    CopyFileBlk(src, Path("./a.bmp"));
    EXPECT_EQ(Read(src), "image");
}

// Writing a file over the one it was read from must be caught under any of its names.
TEST_F(FileUtilsDirTest, SameFileByPathAndByIdentity) {
    const QString file = Write("a.jww", "x");
    const QString other = Write("b.jww", "x");
    ASSERT_TRUE(QFile::link(file, Path("symlink.jww")));
    std::filesystem::create_hard_link(QFileInfo(file).filesystemFilePath(),
                                      QFileInfo(Path("hardlink.jww")).filesystemFilePath());
    // A relative spelling, a symbolic link and a hard link all count as the same file; a missing
    // path matches nothing, not even itself.
    EXPECT_TRUE(SameFile(file, file));
    EXPECT_TRUE(SameFile(file, Path("./a.jww")));
    EXPECT_TRUE(SameFile(file, Path("symlink.jww")));
    EXPECT_TRUE(SameFile(file, Path("hardlink.jww")));
    EXPECT_FALSE(SameFile(file, other));
    EXPECT_FALSE(SameFile(file, Path("missing.jww")));
    EXPECT_FALSE(SameFile(Path("missing.jww"), Path("missing.jww")));
    EXPECT_FALSE(SameFile("", ""));
}

TEST_F(FileUtilsDirTest, CopyFileBlkIntoAMissingFolderCreatesNothing) {
    const QString src = Write("a.bmp", "image");
    // A missing target folder is not created, an empty target is refused, and a folder as source
    // copies nothing.
    CopyFileBlk(src, Path("no/such/a.bmp"));
    CopyFileBlk(src, "");
    CopyFileBlk(Path(""), Path("dir-copy")); // a folder is no source
    EXPECT_FALSE(QFile::exists(Path("no")));
    EXPECT_FALSE(QFile::exists(Path("dir-copy")));
    EXPECT_EQ(Read(src), "image");
}

} // namespace
