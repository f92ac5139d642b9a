#include "form_fixture.h"
#include "render/jww_document.h"

#include "support/jww_record_builders.h"
#include "support/jww_test_writer.h"

#include <QDir>
#include <QFile>

namespace {

// A JWW drawing opened through the window with the real reader.
class JwwDocumentTest : public FormTest {
protected:
    std::unique_ptr<TestForm> MakeJwwForm() {
        TForm1::TDocuments docs;
        docs[TForm1::JwJww - 1] = std::make_unique<TJwwDocument>(paths.TempDir);
        return std::make_unique<TestForm>(paths, std::move(docs));
    }

    // A version-700 drawing with two lines and one packed image that a text shows.
    static JwwTestWriter Drawing() {
        TEntJwwLine line{};
        line.att.nPenStyle = 1;
        line.att.nPenColor = 2;
        line.end_x = 100;
        JwwTestWriter w(700);
        w.Header(TJwwData()).Count(3).Line(line).Line(line);
        w.Moji(MakeMoji(0, "^@BM%temp%site.bmp,10,10")).Count(0).I32(1);
        w.Image("site.bmp.gz", JwwTestWriter::Gzip(QByteArray(3000, 'x')));
        return w;
    }
};

TEST_F(JwwDocumentTest, OpensADrawingAndExtractsItsImagesUntilClosing) {
    const QString fn = tmp.filePath("plan.jww");
    ASSERT_TRUE(Drawing().Save(fn));
    auto form = MakeJwwForm();
    const QString tempDir = TempDir;
    form->JwFileOpen(fn);

    EXPECT_EQ(form->JwType, TForm1::JwJww);
    EXPECT_TRUE(form->messages.isEmpty());
    EXPECT_EQ(form->windowTitle(), "Rurozu - " + fn);
    QFile image(tempDir + "site.bmp");
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    EXPECT_EQ(image.readAll(), QByteArray(3000, 'x'));
    image.close();

    form->close();
    EXPECT_FALSE(QDir(tempDir).exists());
}

TEST_F(JwwDocumentTest, DamagedDrawingWarnsOnceAndKeepsWhatWasRead) {
    QByteArray bytes = Drawing().Bytes();
    const QString fn = tmp.filePath("cut.jww");
    QFile f(fn);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.left(bytes.size() - 3000)); // ends inside the second line or the image
    f.close();

    auto form = MakeJwwForm();
    form->JwFileOpen(fn);
    EXPECT_EQ(form->messages, QStringList({TForm1::kPartialReadMessage}));
    EXPECT_EQ(form->JwType, TForm1::JwJww);
}

TEST_F(JwwDocumentTest, NotADrawingChangesNothing) {
    const QString fn = MakeFile("fake.jww", "JwwData?not really");
    auto form = MakeJwwForm();
    form->JwFileOpen(fn);
    EXPECT_EQ(form->JwType, TForm1::JwNone);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tamsa改"));
}

} // namespace

namespace {

TEST_F(JwwDocumentTest, PaperRangeIsTheDrawingsPaperAroundTheOrigin) {
    TJwwData a3;
    a3.Enthd.nZumen = 3; // A3: 420 x 297
    TEntJwwLine line{};
    line.end_x = 10;
    const QString fn = tmp.filePath("a3.jww");
    ASSERT_TRUE(JwwTestWriter(700).Header(a3).Count(1).Line(line).Count(0).I32(0).Save(fn));
    auto form = MakeJwwForm();
    form->resize(640, 480);
    form->JwFileOpen(fn);
    form->dispZoomPap();
    EXPECT_DOUBLE_EQ(ViewScale, std::min(ViewW / (1.05 * 420), ViewH / (1.05 * 297)));
    EXPECT_NEAR((ViewX1 + ViewX2) / 2, 0, 1e-9);
    EXPECT_NEAR((ViewY1 + ViewY2) / 2, 0, 1e-9);
}

} // namespace
