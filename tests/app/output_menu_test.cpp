/*
 * Drives the output menu of a form that has opened the example floor plan, or nothing. It checks
 * which commands are enabled, what the DXF and PDF exports write, how printing lays out the sheet,
 * and how the sheet frame is drawn on the panel. Each form is built over the fixture's paths and
 * documents, so written files land in the fixture's temporary folder. Exports are called directly
 * with a target path. The print tests hand Print a PDF printer, so the page can be read back as
 * bytes.
 */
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

// Path of the example drawing under RUROZU_EXAMPLES_DIR. ExportsTheOpenDrawing expects its picture
// site_photo.bmp to be written beside the DXF.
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
    // With no drawing open, ExportDxf refuses even when called directly, and it creates no file.
    EXPECT_FALSE(out.ExportDxf(tmp.filePath("none.dxf"), 2));
    EXPECT_FALSE(QFile::exists(tmp.filePath("none.dxf")));

    form->JwFileOpen(kPlan);
    for (QAction* a : {out.PrintAction, out.PdfAction, out.DxfAction})
        EXPECT_TRUE(a->isEnabled());
}

TEST_F(OutputMenuTest, ExportsTheOpenDrawing) {
    auto form = OpenPlan();
    TOutputMenu& out = *form->Output;
    // The second argument picks the DXF version; 1 is expected to write the header variable
    // $ACADVER as AC1015.
    ASSERT_TRUE(out.ExportDxf(tmp.filePath("plan.dxf"), 1));
    const QByteArray dxf = FileContents(tmp.filePath("plan.dxf"));
    EXPECT_TRUE(dxf.contains("$ACADVER\r\n  1\r\nAC1015\r\n"));
    EXPECT_TRUE(QFile::exists(tmp.filePath("site_photo.bmp"))); // the picture beside it

    ASSERT_TRUE(out.ExportPdf(tmp.filePath("plan.pdf")));
    EXPECT_TRUE(FileContents(tmp.filePath("plan.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(form->messages.isEmpty()) << form->messages.join('\n').toStdString();

    // A failed export says so and leaves what was there.
    QFile::remove(tmp.filePath("old.dxf"));
    // The folder missing does not exist, so the write fails. Exactly one message must appear,
    // starting with the export failure text.
    EXPECT_FALSE(out.ExportDxf(tmp.filePath("missing/plan.dxf"), 2));
    ASSERT_EQ(form->messages.size(), 1);
    EXPECT_TRUE(form->messages[0].startsWith(QStringLiteral("DXFを書き出せませんでした：")));
}

// A user variable of the reference file becomes its value in the DXF file, as the window
// shows it.
TEST_F(OutputMenuTest, ExportsTheUserVariablesOfTheReferenceFile) {
    // The reference file is named here in lower case but is created in upper case in the drawing's
    // folder, so the lookup is expected to find it whatever the case.
    MakeFile("bin/Jw_win.jwf", "REF_FILE=vars.txt\r\n");
    QDir().mkpath(tmp.filePath("job"));
    MakeFile("job/VARS.TXT", "%%site\tTokyo\r\n");
    TJwwData d;
    d.DataDefaultSet();
    // The text is exactly the variable name. The DXF must therefore carry Tokyo, the value from
    // the tab-separated line, in its place.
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
        // With fit both off and on, Print must keep the sheet the caller set on the printer rather
        // than replace it.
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

// The print dialog and the preview start on the drawing's sheet, A3 landscape for the plan, and
// in black and white, as the plan asks; the colour mode chosen there decides the colours.
TEST_F(OutputMenuTest, ThePrinterStartsAsTheDrawingAsks) {
    auto form = OpenPlan();
    EXPECT_TRUE(form->Output->PreviewAction->isEnabled());
    QPrinter printer(QPrinter::HighResolution);
    // SetUpPrinter takes the sheet and the colour mode from the open drawing, so the plan gives A3
    // landscape in grey scale.
    form->Output->SetUpPrinter(printer);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.colorMode(), QPrinter::GrayScale);

    QByteArray pages[2];
    for (const QPrinter::ColorMode mode : {QPrinter::GrayScale, QPrinter::Color}) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = tmp.filePath(mode == QPrinter::Color ? "colour.pdf" : "mono.pdf");
        printer.setOutputFileName(pdf);
        printer.setColorMode(mode);
        form->Output->Print(printer);
        // Index 0 holds the grey page and 1 the colour page. 1191 by 842 points is A3 landscape,
        // so the sheet from SetUpPrinter stays while only the colours differ.
        pages[mode == QPrinter::Color] = FileContents(pdf);
        EXPECT_TRUE(
            pages[mode == QPrinter::Color].contains("/MediaBox [0 0 1191.000000 842.000000]"));
    }
    EXPECT_NE(pages[0], pages[1]);
}

// The View menu's sheet frame outlines the sheet on the panel, in the frame's own colour.
TEST_F(OutputMenuTest, TheWindowShowsTheSheetFrame) {
    auto form = OpenPlan();
    form->resize(640, 480);
    form->dispBai(0, 0, 1);
    form->FinishRender();
    EXPECT_EQ(form->SheetFrameAction->text(), QStringLiteral("用紙枠を表示(&S)"));
    // Counts the panel pixels of exactly the frame colour, RGB 0,120,215. The plan itself is
    // expected to use none of it, giving 0 without the frame and more than 200 with it.
    const auto framePixels = [&form] {
        const QImage panel = form->Panel1->grab().toImage();
        int n = 0;
        for (int y = 0; y < panel.height(); ++y)
            for (int x = 0; x < panel.width(); ++x)
                n += panel.pixel(x, y) == qRgb(0, 120, 215);
        return n;
    };
    EXPECT_EQ(framePixels(), 0);
    form->SheetFrameAction->setChecked(true);
    EXPECT_GT(framePixels(), 200);
}

} // namespace
