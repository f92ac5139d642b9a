#include "form_fixture.h"

#include "app/output_menu.h"
#include "jww/jww_data.h"
#include "render/jw_kinds.h"

#include "support/file_contents.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

const QString kPlan = QStringLiteral(RUROZU_EXAMPLES_DIR "/floor_plan.jww");

class OutputMenuTest : public FormTest {
protected:
    std::unique_ptr<TestForm> OpenPlan() {
        auto form = std::make_unique<TestForm>(paths, MakeJwDocuments(paths.TempDir));
        form->JwFileOpen(kPlan);
        return form;
    }
};

TEST_F(OutputMenuTest, CommandsWaitForADrawing) {
    auto form = std::make_unique<TestForm>(paths, MakeJwDocuments(paths.TempDir));
    TOutputMenu& out = *form->Output;
    EXPECT_EQ(out.PrintAction->text(), QStringLiteral("印刷(&P)..."));
    EXPECT_EQ(out.PdfAction->text(), QStringLiteral("PDFに書き出し(&E)..."));
    EXPECT_EQ(out.DxfAction->text(), QStringLiteral("DXFに書き出し(&D)..."));
    EXPECT_EQ(out.DxfDialog->nameFilters(), TOutputMenu::kDxfFilters);
    for (QAction* a : {out.PrintAction, out.PdfAction, out.DxfAction})
        EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(out.ExportDxf(tmp.filePath("none.dxf"), 2));
    EXPECT_FALSE(QFile::exists(tmp.filePath("none.dxf")));

    form->JwFileOpen(kPlan);
    for (QAction* a : {out.PrintAction, out.PdfAction, out.DxfAction})
        EXPECT_TRUE(a->isEnabled());
}

TEST_F(OutputMenuTest, ExportsTheOpenDrawing) {
    auto form = OpenPlan();
    TOutputMenu& out = *form->Output;
    ASSERT_TRUE(out.ExportDxf(tmp.filePath("plan.dxf"), 1));
    const QByteArray dxf = FileContents(tmp.filePath("plan.dxf"));
    EXPECT_TRUE(dxf.contains("$ACADVER\r\n  1\r\nAC1015\r\n"));
    EXPECT_TRUE(QFile::exists(tmp.filePath("site_photo.bmp"))); // the picture beside it

    ASSERT_TRUE(out.ExportPdf(tmp.filePath("plan.pdf")));
    EXPECT_TRUE(FileContents(tmp.filePath("plan.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(form->messages.isEmpty()) << form->messages.join('\n').toStdString();

    // A failed export says so and leaves what was there.
    QFile::remove(tmp.filePath("old.dxf"));
    EXPECT_FALSE(out.ExportDxf(tmp.filePath("missing/plan.dxf"), 2));
    ASSERT_EQ(form->messages.size(), 1);
    EXPECT_TRUE(form->messages[0].startsWith(QStringLiteral("DXFを書き出せませんでした：")));
}

// A user variable of the reference file becomes its value in the DXF file, as the window
// shows it.
TEST_F(OutputMenuTest, ExportsTheUserVariablesOfTheReferenceFile) {
    MakeFile("bin/Jw_win.jwf", "REF_FILE=vars.txt\r\n");
    QDir().mkpath(tmp.filePath("job"));
    MakeFile("job/VARS.TXT", "%%site\tTokyo\r\n");
    TJwwData d;
    d.DataDefaultSet();
    ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 3, 0, 0, 3, 3, 0, 0,
                             QStringLiteral("ＭＳ ゴシック"), QStringLiteral("%%site")));
    ASSERT_TRUE(d.AddEntPost());
    const QString fn = tmp.filePath("job/site.jww");
    ASSERT_TRUE(d.FileOut(fn, 700)) << qPrintable(d.LastError);

    auto form = std::make_unique<TestForm>(paths, MakeJwDocuments(paths.TempDir));
    form->JwFileOpen(fn);
    ASSERT_TRUE(form->Output->ExportDxf(tmp.filePath("site.dxf"), 2));
    const QByteArray dxf = FileContents(tmp.filePath("site.dxf"));
    EXPECT_TRUE(dxf.contains("\r\nTokyo\r\n")) << dxf.toStdString();
}

TEST_F(OutputMenuTest, PrintsOnThePrintersSheet) {
    auto form = OpenPlan();
    for (const bool fit : {false, true}) {
        SCOPED_TRACE(fit ? "fitted" : "true scale");
        form->Output->FitAction->setChecked(fit);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = tmp.filePath(fit ? "fit.pdf" : "scale.pdf");
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        form->Output->Print(printer);
        const QByteArray bytes = FileContents(pdf);
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        // The user's sheet is kept: A4 landscape, 842 x 595 points.
        EXPECT_TRUE(bytes.contains("/MediaBox [0 0 842.000000 595.000000]"));
    }
}

} // namespace
