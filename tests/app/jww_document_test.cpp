#include "form_fixture.h"
#include "render/jww_document.h"

#include "jww/jww_data.h"
#include "support/file_contents.h"
#include "support/jww_packed_image.h"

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

    // A version-700 drawing with two lines and one packed image that a text shows, written by
    // the drawing's own writer; false when it cannot be written.
    bool SaveDrawing(const QString& fn) {
        TJwwData d;
        d.DataDefaultSet();
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, 0, 0, 100, 0));
        EXPECT_TRUE(d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 3, 0, 0, 3, 3, 0, 0,
                                 QStringLiteral("ＭＳ ゴシック"),
                                 QStringLiteral("^@BM%temp%site.bmp,10,10")));
        EXPECT_TRUE(d.AddEntPost());
        const QString images = tmp.filePath("images");
        return QDir().mkpath(images) &&
               AddPackedImage(d, images, QStringLiteral("site.bmp"), QByteArray(3000, 'x')) &&
               d.FileOut(fn, 700);
    }
};

TEST_F(JwwDocumentTest, OpensADrawingAndExtractsItsImagesUntilClosing) {
    const QString fn = tmp.filePath("plan.jww");
    ASSERT_TRUE(SaveDrawing(fn));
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
    const QString whole = tmp.filePath("plan.jww");
    ASSERT_TRUE(SaveDrawing(whole));
    const QByteArray bytes = FileContents(whole);
    const QString fn = tmp.filePath("cut.jww");
    QFile f(fn);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.left(bytes.size() - 10)); // ends inside the packed image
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
    a3.DataDefaultSet();
    a3.Enthd.nZumen = 3; // A3: 420 x 297
    ASSERT_TRUE(a3.AddEntLine(0, 0, 0, 2, 1, 0, 0, 0, 0, 10, 0));
    ASSERT_TRUE(a3.AddEntPost());
    const QString fn = tmp.filePath("a3.jww");
    ASSERT_TRUE(a3.FileOut(fn, 700)) << qPrintable(a3.LastError);
    auto form = MakeJwwForm();
    form->resize(640, 480);
    form->JwFileOpen(fn);
    form->dispZoomPap();
    EXPECT_DOUBLE_EQ(ViewScale, std::min(ViewW / (1.05 * 420), ViewH / (1.05 * 297)));
    EXPECT_NEAR((ViewX1 + ViewX2) / 2, 0, 1e-9);
    EXPECT_NEAR((ViewY1 + ViewY2) / 2, 0, 1e-9);
}

} // namespace
