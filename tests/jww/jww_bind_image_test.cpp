/*
 * Checks how a drawing's bound images are handled. Reading a drawing built by JwwTestWriter lists
 * each image in doc.BindImage and writes its bytes into doc.BindImageFolder. BindImageExplode,
 * BindImagePack, BindImageCopy and the delete calls then act on that folder. Each fixture test
 * starts with an empty "img" folder and both BindImageExp and BindImageExr on; the tests show that
 * Exp governs writing the files and Exr governs reading the list. Drawing puts a picture text for
 * each named image into the entity list, and BindImageExplode only unpacks images named that way,
 * which is why the cases cover odd or hostile names, cut or absurd sections, unwritable targets,
 * the unpack budget and the gzip bound.
 */
#include "jww_test_support.h"

#include "jww/gzip_file.h"
#include "jww/jww_bind_image.h"

#include <QDir>
#include <QFile>

#include <utility>
#include <vector>

namespace {

using ImageList = std::vector<std::pair<QString, QByteArray>>;

// Deterministic bytes from (i * 7 + seed) % 251, so each value is 0..250; for i = 2 and seed 3 the
// byte is 17. Different seeds keep two images from comparing equal by chance.
QByteArray Pattern(int n, int seed = 0) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 7 + seed) % 251);
    return b;
}

// A file that cannot be opened gives "<missing>" rather than an empty array, so it never matches
// an image that is expected to be empty.
QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList Entries(const QString& folder) {
    // Names sort case-sensitively with upper case first, so "PHOTO2.BMP.GZ" comes before
    // "photo.bmp.gz".
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

class JwwBindImageTest : public JwwFileTest {
protected:
    void SetUp() override {
        JwwFileTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkdir("img"));
        // The folder path ends in "/" so a bare file name can be appended to it.
        folder = Path("img") + "/";
        doc.BindImageFolder = folder;
        doc.BindImageExp = true;
        doc.BindImageExr = true;
    }

    // The images, each named by a picture text unless only some are (used, by index).
    static JwwTestWriter Drawing(const ImageList& images, int version = 700,
                                 std::vector<int> used = {}) {
        // With no index list, every image gets a picture text, in order.
        if (used.empty())
            for (int i = 0; i < int(images.size()); ++i)
                used.push_back(i);
        JwwTestWriter w(version);
        w.Header(TJwwData()).Count(int(used.size()));
        for (int i : used)
            w.Moji(MakeMoji(i, "^@BM%temp%" + BindImageUnpacked(images[i].first) + ",10,10"));
        // Then come an empty definition list and the image count as a 32-bit integer, followed by
        // each image's name and bytes. A version 700 drawing must carry this count.
        w.Count(0).I32(int(images.size()));
        for (const auto& [name, data] : images)
            w.Image(name, data);
        return w;
    }

    QString folder;
};

TEST_F(JwwBindImageTest, ImagesAreWrittenUnpackedAndDeleted) {
    const QByteArray photo = Pattern(5000);
    const QByteArray big = Pattern(70000, 3);
    const ImageList images = {{"photo.bmp.gz", JwwTestWriter::Gzip(photo)},
                              {"plain.jpg", Pattern(5000, 1)},
                              {"", {}},
                              {"empty.png", {}},
                              {"PHOTO2.BMP.GZ", JwwTestWriter::Gzip(big)}};
    ASSERT_TRUE(Read(Drawing(images)));
    ASSERT_EQ(doc.BindImageN, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(doc.BindImage[i].Fname, images[i].first);
        EXPECT_EQ(doc.BindImage[i].Fsize, images[i].second.size());
    }
    // The entry with no name and the one with no bytes stay in the list but write no file, so only
    // three of the five land in the folder.
    EXPECT_EQ(Entries(folder), QStringList({"PHOTO2.BMP.GZ", "photo.bmp.gz", "plain.jpg"}));
    // Images are written as stored, still gzip-compressed.
    EXPECT_EQ(Contents(folder + "photo.bmp.gz"), images[0].second);
    EXPECT_EQ(Contents(folder + "plain.jpg"), images[1].second);

    // Explode inflates each ".gz" image beside itself, without the suffix.
    doc.BindImageExplode();
    EXPECT_EQ(Contents(folder + "photo.bmp"), photo);
    EXPECT_EQ(Contents(folder + "PHOTO2.BMP"), big);

    // DeleteNonGzFile removes plain.jpg and both unpacked files; DeleteGzFile then removes the
    // rest.
    doc.BindImageDeleteNonGzFile();
    EXPECT_EQ(Entries(folder), QStringList({"PHOTO2.BMP.GZ", "photo.bmp.gz"}));
    doc.BindImageDeleteGzFile();
    EXPECT_TRUE(Entries(folder).isEmpty());

    // Reading again rewrites all three files, and BindImageDeleteFile removes every one of them in
    // a single call.
    ASSERT_TRUE(Read(Drawing(images)));
    doc.BindImageDeleteFile();
    EXPECT_TRUE(Entries(folder).isEmpty());
}

TEST_F(JwwBindImageTest, TheListWithoutWritingAndSectionsThatAreNotRead) {
    const ImageList images = {{"a.bmp", Pattern(300)}, {"b.bmp", Pattern(10)}};
    // With Exp off, the list is still filled but no file is written.
    doc.BindImageExp = false;
    ASSERT_TRUE(Read(Drawing(images)));
    ASSERT_EQ(doc.BindImageN, 2);
    EXPECT_EQ(doc.BindImage[1].Fname, "b.bmp");
    EXPECT_EQ(doc.BindImage[1].Fsize, 10);
    EXPECT_TRUE(Entries(folder).isEmpty());

    // With Exr off, the section is passed over: the read succeeds and lists nothing.
    doc.BindImageExr = false;
    EXPECT_TRUE(Read(Drawing(images)));
    EXPECT_EQ(doc.BindImageN, 0);

    // Before version 700 there is no section; from 700 on its count must be there when read.
    doc.BindImageExp = doc.BindImageExr = true;
    // A 690 drawing ends after the definition count and reads with no images. A 700 drawing with
    // zero images reads, but one that lacks the count fails.
    EXPECT_TRUE(Read(JwwTestWriter(690).Header(TJwwData()).Count(0).Count(0)));
    EXPECT_EQ(doc.BindImageN, 0);
    EXPECT_TRUE(Read(Drawing({})));
    EXPECT_FALSE(Read(JwwTestWriter(700).Header(TJwwData()).Count(0).Count(0)));
    EXPECT_EQ(doc.LastError, "File I/O Error");
}

// Names from the file are reduced to plain file names inside the image folder; a name with
// nothing usable left writes nothing, and the images after it stay in step.
TEST_F(JwwBindImageTest, HostileNamesStayInTheImageFolder) {
    // Each row pairs a stored name with the plain name expected after reduction; an empty kept
    // name means nothing is written.
    struct Row {
        QString stored;
        QString kept;
    };
    const std::vector<Row> rows = {
        {"../evil1.bmp", "evil1.bmp"},
        {"..\\..\\evil2.bmp", "evil2.bmp"},
        {"C:\\Windows\\evil3.bmp", "evil3.bmp"},
        {dir.path() + "/abs4.bmp", "abs4.bmp"},
        {"sub/dir/x.bmp.gz", "x.bmp.gz"},
        {"C:evil5.bmp", "evil5.bmp"},
        {"..", ""},
        {"C:", ""},
        {"a/..", ""},
        {"/", ""},
        {"last.bmp", "last.bmp"},
    };
    ImageList images;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QByteArray data = Pattern(100 + int(i), int(i));
        // Row 4 is gzipped so that explode later produces x.bmp inside the folder rather than in
        // sub/dir.
        images.push_back({rows[i].stored, i == 4 ? JwwTestWriter::Gzip(data) : data});
    }
    ASSERT_TRUE(Read(Drawing(images)));
    QStringList expected;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].stored.toStdString());
        EXPECT_EQ(doc.BindImage[int(i)].Fname, rows[i].kept);
        // A skipped name writes nothing, yet the next row's bytes still match, so its data was
        // passed over.
        if (rows[i].kept.isEmpty()) continue;
        expected << rows[i].kept;
        EXPECT_EQ(Contents(folder + rows[i].kept), images[i].second);
    }
    expected.sort();
    EXPECT_EQ(Entries(folder), expected);
    doc.BindImageExplode();
    EXPECT_EQ(Contents(folder + "x.bmp"), Pattern(104, 4));
    // Nothing was written beside img in the temporary directory.
    EXPECT_EQ(Entries(dir.path()), QStringList({"img"}));

    // Names put into the list by other code get the same treatment.
    ASSERT_TRUE(JwwTestWriter().Raw("keep").Save(Path("victim.bmp")));
    ASSERT_TRUE(JwwTestWriter().Raw(JwwTestWriter::Gzip("x")).Save(Path("victim.bmp.gz")));
    // These names are set directly after reading and point outside the folder; explode and all
    // three deletes must leave both victim files as they were.
    doc.BindImage[0].Fname = "../victim.bmp";
    doc.BindImage[1].Fname = "../victim.bmp.gz";
    doc.BindImageExplode();
    doc.BindImageDeleteFile();
    doc.BindImageDeleteGzFile();
    doc.BindImageDeleteNonGzFile();
    EXPECT_EQ(Contents(Path("victim.bmp")), "keep");
    EXPECT_TRUE(QFile::exists(Path("victim.bmp.gz")));
}

// An image file that cannot be created still has its bytes passed over.
TEST_F(JwwBindImageTest, AnImageThatCannotBeWrittenKeepsTheSectionInStep) {
    // A directory with the image's name makes the file impossible to create.
    ASSERT_TRUE(QDir(folder).mkdir("blocked.bmp"));
    const ImageList images = {{"blocked.bmp", Pattern(3000)}, {"next.bmp", Pattern(50, 9)}};
    ASSERT_TRUE(Read(Drawing(images)));
    ASSERT_EQ(doc.BindImageN, 2);
    EXPECT_EQ(doc.BindImage[1].Fname, "next.bmp");
    // next.bmp holds its own bytes, so the 3000 bytes of blocked.bmp were skipped rather than read
    // as the next name.
    EXPECT_EQ(Contents(folder + "next.bmp"), images[1].second);
    EXPECT_TRUE(QFileInfo(folder + "blocked.bmp").isDir());
}

// Reading stops where the file does; what was written of the last image stays.
TEST_F(JwwBindImageTest, ASectionCutShortFails) {
    const ImageList images = {{"a.bmp", Pattern(500)}, {"b.bmp", Pattern(500, 1)}};
    const QByteArray full = Drawing(images).Bytes();
    JwwTestWriter w;
    // Cutting 200 bytes from the end takes them from b.bmp, the last 500 bytes, so 300 of its
    // bytes remain written.
    w.Raw(full.left(full.size() - 200));
    EXPECT_FALSE(Read(w));
    EXPECT_EQ(doc.LastError, "File I/O Error");
    EXPECT_EQ(Contents(folder + "a.bmp"), images[0].second);
    EXPECT_EQ(Contents(folder + "b.bmp"), images[1].second.left(300));

    JwwTestWriter absurd(700);
    // A count of 0x7FFFFFFF with one image behind it fails once the data ends. The list keeps only
    // what was read, and its size stays equal to BindImageN.
    absurd.Header(TJwwData()).Count(0).Count(0).I32(0x7FFFFFFF).Image("c.bmp", "c");
    EXPECT_FALSE(Read(absurd));
    EXPECT_LE(doc.BindImageN, 3);
    EXPECT_EQ(doc.BindImage.size(), doc.BindImageN);
    EXPECT_EQ(doc.BindImage[0].Fname, "c.bmp");

    JwwTestWriter negative(700);
    // A negative size fails the read and records Fsize 0.
    negative.Header(TJwwData()).Count(0).Count(0).I32(1).Str("n.bmp").I32(-5);
    EXPECT_FALSE(Read(negative));
    EXPECT_EQ(doc.BindImage[0].Fsize, 0);
}

TEST_F(JwwBindImageTest, PackAndCopy) {
    const QByteArray data = Pattern(4000);
    ASSERT_TRUE(Read(Drawing({{"a.bmp", data}, {"b.png.gz", JwwTestWriter::Gzip("png")}})));
    // Pack compresses a.bmp to a.bmp.gz and renames the entry; a name already ending in ".gz" is
    // left alone.
    doc.BindImagePack();
    EXPECT_EQ(doc.BindImage[0].Fname, "a.bmp.gz");
    EXPECT_EQ(doc.BindImage[1].Fname, "b.png.gz");
    // Inflating with a 1 MiB bound shows that the packed file holds the original 4000 bytes.
    ASSERT_TRUE(GunzipFile(folder + "a.bmp.gz", Path("check.bmp"), 1 << 20));
    EXPECT_EQ(Contents(Path("check.bmp")), data);

    doc.BindImageExplode();
    ASSERT_TRUE(QDir(dir.path()).mkdir("copy"));
    // After explode, the copy holds the unpacked names a.bmp and b.png, not the .gz files.
    doc.BindImageCopy(Path("copy"));
    EXPECT_EQ(Entries(Path("copy")), QStringList({"a.bmp", "b.png"}));
    EXPECT_EQ(Contents(Path("copy/b.png")), "png");
}

// Only the images that a picture text names are unpacked; together they stay within the
// drawing's budget, and the ones that do not fit are named and leave nothing unpacked behind.
TEST_F(JwwBindImageTest, OnlyNamedImagesAreUnpackedWithinTheBudget) {
    // Each image inflates to 300 KiB and the budget is 700 KiB. So a and b together (600 KiB) fit,
    // while adding c would reach 900 KiB.
    const QByteArray zeros(300 << 10, '\0');
    const ImageList images = {{"a.bmp.gz", JwwTestWriter::Gzip(zeros)},
                              {"unused.bmp.gz", JwwTestWriter::Gzip(zeros)},
                              {"b.bmp.gz", JwwTestWriter::Gzip(zeros)},
                              {"c.bmp.gz", JwwTestWriter::Gzip(zeros)}};
    doc.BindImageBudget = 700 << 10;
    // Picture texts name a, b and c; unused.bmp.gz is named by none.
    ASSERT_TRUE(Read(Drawing(images, 700, {0, 2, 3})));
    // Explode returns the names that did not fit, and it leaves no c.bmp behind.
    EXPECT_EQ(doc.BindImageExplode(), QStringList({"c.bmp"}));
    EXPECT_EQ(Entries(folder),
              QStringList({"a.bmp", "a.bmp.gz", "b.bmp", "b.bmp.gz", "c.bmp.gz", "unused.bmp.gz"}));
    EXPECT_EQ(Contents(folder + "b.bmp"), zeros);

    // A name in another letter case, or inside a block definition, counts too.
    doc.BindImageDeleteNonGzFile();
    doc.BindImageBudget = qint64(512) << 20;
    JwwTestWriter w(700);
    const TEntJwwBlockDefFix def = MakeDefFix(1);
    // One text names C.BMP in upper case, and a text inside a definition names unused.bmp without
    // "%temp%"; both images are unpacked.
    w.Header(TJwwData()).Count(1).Moji(MakeMoji(0, "^@BM%temp%C.BMP,10,10"));
    w.Count(1).BlockDef(def, "def", 1).Moji(MakeMoji(1, "^@BMunused.bmp,10,10"));
    w.I32(int(images.size()));
    for (const auto& [name, data] : images)
        w.Image(name, data);
    ASSERT_TRUE(Read(w));
    EXPECT_TRUE(doc.BindImageExplode().isEmpty());
    EXPECT_TRUE(QFile::exists(folder + "c.bmp"));
    EXPECT_TRUE(QFile::exists(folder + "unused.bmp"));
    EXPECT_FALSE(QFile::exists(folder + "a.bmp"));
}

// A compression bomb stops at the bound and leaves no output behind.
TEST(JwwGzipFile, InflationStopsAtTheBound) {
    QTemporaryDir dir;
    const QString gz = dir.filePath("zeros.gz");
    // 2 MiB of zeros, twice the first bound.
    const QByteArray zeros(2 << 20, '\0');
    ASSERT_TRUE(JwwTestWriter().Raw(JwwTestWriter::Gzip(zeros)).Save(gz));
    // Over the bound the call fails and removes its partial output.
    EXPECT_FALSE(GunzipFile(gz, dir.filePath("out"), 1 << 20));
    EXPECT_FALSE(QFile::exists(dir.filePath("out")));
    // A bound equal to the inflated size is enough.
    EXPECT_TRUE(GunzipFile(gz, dir.filePath("out"), 2 << 20));
    EXPECT_EQ(QFileInfo(dir.filePath("out")).size(), 2 << 20);

    ASSERT_TRUE(JwwTestWriter().Raw("not gzip at all").Save(dir.filePath("bad.gz")));
    // Data that is not gzip fails, and so does a missing input.
    EXPECT_FALSE(GunzipFile(dir.filePath("bad.gz"), dir.filePath("bad"), 1 << 20));
    EXPECT_FALSE(GunzipFile(dir.filePath("missing.gz"), dir.filePath("m"), 1 << 20));
}

} // namespace
