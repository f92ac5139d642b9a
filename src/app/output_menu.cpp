/*
 * Adds print, preview, PDF and DXF commands to the File menu and runs them on whatever drawing the
 * context functions return at that moment. Each Click method shows its dialog and hands the answer
 * to Print, ExportPdf or ExportDxf. Each of these reads the document again and does nothing when
 * none is open. The two save dialogs are made once in the constructor and kept, so a chosen DXF
 * filter stays selected between exports. Failures are reported through the context's message
 * function.
 */
#include "app/output_menu.h"

#include "app/printer_setup.h"
#include "common/file_utils.h"
#include "dxf/dxf_export_settings.h"
#include "export/document_dxf.h"
#include "render/render_session.h"
#include "render/vector_page.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

// The order matters because DxfVersionOf turns a filter's index into the version number, so any
// new entry must keep newest first.
const QStringList TOutputMenu::kDxfFilters = {
    QStringLiteral("DXF 2007 (*.dxf)"),
    QStringLiteral("DXF 2000 (*.dxf)"),
    QStringLiteral("DXF R12 (*.dxf)"),
};

namespace {

// Qt's own dialog, so that it behaves the same on every desktop (and in tests).
QFileDialog* SaveDialog(QWidget* parent, const QString& suffix, const QStringList& filters) {
    auto* d = new QFileDialog(parent);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    d->setDefaultSuffix(suffix);
    d->setNameFilters(filters);
    return d;
}

// The DXF version of a save-dialog filter (2 for 2007, 1 for 2000, 0 for R12).
int DxfVersionOf(const QString& filter) {
    const qsizetype i = TOutputMenu::kDxfFilters.indexOf(filter);
    // Index 0 gives 2 and index 2 gives 0; a filter not in the list (index -1) falls back to the
    // newest, 2.
    return i < 0 ? 2 : 2 - int(i);
}

} // namespace

TOutputMenu::TOutputMenu(QMenu* fileMenu, QWidget* window, TContext context)
    : QObject(window), window_(window), context_(std::move(context)) {
    PrintAction = fileMenu->addAction(tr("印刷(&P)..."));
    PreviewAction = fileMenu->addAction(tr("印刷プレビュー(&V)..."));
    PdfAction = fileMenu->addAction(tr("PDFに書き出し(&E)..."));
    DxfAction = fileMenu->addAction(tr("DXFに書き出し(&D)..."));
    FitAction = fileMenu->addAction(tr("用紙に合わせる(&T)"));
    // The fit item has no handler of its own: PageScale reads its check state each time a PDF
    // export or a print runs.
    FitAction->setCheckable(true);
    connect(PrintAction, &QAction::triggered, this, &TOutputMenu::PrintClick);
    connect(PreviewAction, &QAction::triggered, this, &TOutputMenu::PreviewClick);
    connect(PdfAction, &QAction::triggered, this, &TOutputMenu::PdfClick);
    connect(DxfAction, &QAction::triggered, this, &TOutputMenu::DxfClick);
    PdfDialog = SaveDialog(window, QStringLiteral("pdf"), {QStringLiteral("PDF (*.pdf)")});
    DxfDialog = SaveDialog(window, QStringLiteral("dxf"), kDxfFilters);
    // Sets the enabled state from the document the context reports now, so the commands start
    // disabled when nothing is open.
    Update();
}

void TOutputMenu::Update() {
    const bool open = context_.document() != nullptr;
    for (QAction* a : {PrintAction, PreviewAction, PdfAction, DxfAction})
        a->setEnabled(open);
}

QString TOutputMenu::Suggested(const QString& ext) const {
    const QString fn = context_.fileName();
    // An empty file name leaves the dialog's file field blank; otherwise the field gets the name
    // SwapExt derives from the drawing's file.
    return fn.isEmpty() ? QString() : SwapExt(fn, ext);
}

void TOutputMenu::PdfClick() {
    PdfDialog->selectFile(Suggested(QStringLiteral(".pdf")));
    // If the dialog is cancelled, or accepted with no file, nothing is written.
    if (PdfDialog->exec() != QDialog::Accepted || PdfDialog->selectedFiles().isEmpty()) return;
    ExportPdf(PdfDialog->selectedFiles().constFirst());
}

void TOutputMenu::DxfClick() {
    DxfDialog->selectFile(Suggested(QStringLiteral(".dxf")));
    if (DxfDialog->exec() != QDialog::Accepted || DxfDialog->selectedFiles().isEmpty()) return;
    // The version comes from the filter left selected, not from the file name the user typed.
    ExportDxf(DxfDialog->selectedFiles().constFirst(),
              DxfVersionOf(DxfDialog->selectedNameFilter()));
}

void TOutputMenu::PrintClick() {
    // Each click builds a fresh printer from the drawing, so choices made in an earlier print
    // dialog are not carried over.
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    QPrintDialog dialog(&printer, window_);
    if (dialog.exec() != QDialog::Accepted) return;
    Print(printer);
}

void TOutputMenu::PreviewClick() {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    QPrintPreviewDialog dialog(&printer, window_);
    // The preview emits paintRequested whenever it needs its pages again, and each time Print
    // redraws the whole document onto the preview's printer.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { Print(*p); });
    dialog.exec();
}

void TOutputMenu::SetUpPrinter(QPrinter& printer) const {
    const TJwDocument* doc = context_.document();
    // With no document, the printer keeps its defaults.
    if (!doc) return;
    SetUpPrinterSheet(printer, PaperFrameOf(*doc, context_.view().extents),
                      PrintSettingsOf(*doc).colour);
}

bool TOutputMenu::ExportPdf(const QString& fn) {
    const TJwDocument* doc = context_.document();
    if (!doc) return false;
    QString error;
    if (SaveVectorPage(*doc, context_.view(), fn, TVectorFormat::Pdf, PageScale(), error))
        return true;
    context_.message(tr("PDFを書き出せませんでした：") + error);
    return false;
}

bool TOutputMenu::ExportDxf(const QString& fn, int version) {
    const TJwDocument* doc = context_.document();
    if (!doc) return false;
    TDxfExportSettings settings;
    // Only refVars is taken from the view; every other export setting keeps its default.
    settings.refVars = context_.view().refVars;
    QString error;
    if (ExportDocumentDxf(*doc, context_.fileName(), fn, version, settings, error)) return true;
    context_.message(tr("DXFを書き出せませんでした：") + error);
    return false;
}

// The printer's sheet where the drawing's sheet is, at its print scale (PrinterFrame); fitted,
// the drawing fills the sheet. The colours are the dialog's choice.
void TOutputMenu::Print(QPrinter& printer) {
    const TJwDocument* doc = context_.document();
    if (!doc) return;
    const TDocumentView& v = context_.view();
    // In full-page mode the page rectangle is the whole sheet rather than the printable area. The
    // frame therefore spans the margin-free sheet that SetUpPrinterSheet laid out.
    printer.setFullPage(true);
    const QSizeF sheet = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    DrawPage(*doc, v, printer, PrinterFrame(PaperFrameOf(*doc, v.extents), sheet), PageScale(),
             ChosenColours(printer));
}

TPageScale TOutputMenu::PageScale() const {
    // Unchecked means true scale, used for both PDF export and printing.
    return FitAction->isChecked() ? TPageScale::Fit : TPageScale::TrueScale;
}
