#include "form_fixture.h"
#include "render/jww_document.h"

#include "common/date_time.h"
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
    const QString tempDir = paths.TempDir;
    form->JwFileOpen(fn);

    EXPECT_EQ(form->Docs.JwType, TForm1::JwJww);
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
    EXPECT_EQ(form->Docs.JwType, TForm1::JwJww);
}

// Neither a file that is no drawing nor one of a kind the window has no document for.
TEST_F(JwwDocumentTest, NotADrawingChangesNothing) {
    auto form = MakeJwwForm();
    for (const QString& fn : {MakeFile("fake.jww", "JwwData?not really"), MakeFile("old.jwc")}) {
        SCOPED_TRACE(qPrintable(fn));
        form->JwFileOpen(fn);
        EXPECT_EQ(form->Docs.JwType, TForm1::JwNone);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Tamsa改"));
        EXPECT_TRUE(form->RecentFiles.Files().isEmpty());
    }
}

// The text variables show the file the open drawing was read from, its time rounded down to
// the two seconds of a DOS time.
TEST_F(JwwDocumentTest, TheOpenDrawingNamesItsFileAndItsTime) {
    const QString fn = tmp.filePath("timed.jww");
    ASSERT_TRUE(SaveDrawing(fn));
    QFile f(fn);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QDateTime odd(QDate(2024, 5, 6), QTime(7, 8, 9, 500));
    ASSERT_TRUE(f.setFileTime(odd, QFileDevice::FileModificationTime));
    f.close();

    auto form = MakeJwwForm();
    form->JwFileOpen(fn);
    ASSERT_NE(form->Docs.Current(), nullptr);
    const TDrawingInfo& info = form->Docs.Current()->DrawingInfo();
    EXPECT_EQ(form->Docs.CurFileName(), fn);
    EXPECT_EQ(info.CurFileName, fn);
    EXPECT_EQ(DateTimeToQt(info.CurFileTime), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 8)));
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
    const TViewState& v = form->DocView.view;
    EXPECT_DOUBLE_EQ(v.ViewScale, std::min(v.ViewW / (1.05 * 420), v.ViewH / (1.05 * 297)));
    EXPECT_NEAR((v.ViewX1 + v.ViewX2) / 2, 0, 1e-9);
    EXPECT_NEAR((v.ViewY1 + v.ViewY2) / 2, 0, 1e-9);
}

} // namespace
