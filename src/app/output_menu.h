#pragma once

#include <QObject>
#include <QString>

#include <functional>

enum class TPageScale;

class QAction;
class QFileDialog;
class QMenu;
class QPrinter;
class QWidget;
class TJwDocument;
struct TDocumentView;

// The File menu's commands that take the open drawing elsewhere: print it (the dialog and the
// preview start on the drawing's sheet and colours), export it as PDF at true scale (or fitted
// to the paper, as the check item says) and export it as DXF with the version chosen in the save
// dialog. Each command is also callable with the dialog's answer, as
// the dialogs call it, so that the commands run without a dialog.
class TOutputMenu : public QObject {
    Q_OBJECT

public:
    struct TContext {
        std::function<const TJwDocument*()> document; // the open drawing, null when none
        std::function<const TDocumentView&()> view;   // its pens, extents and user variables
        std::function<QString()> fileName;            // its file
        std::function<void(const QString&)> message;
    };

    // DXF versions in the save dialog's filters, newest first.
    static const QStringList kDxfFilters;

    TOutputMenu(QMenu* fileMenu, QWidget* window, TContext context);

    // The commands are enabled only while a drawing is open.
    void Update();

    // The dialogs' confirmed answers.
    bool ExportPdf(const QString& fn);
    bool ExportDxf(const QString& fn, int version);
    void Print(QPrinter& printer);
    // The printer as the open drawing asks to be printed (printer_setup.h).
    void SetUpPrinter(QPrinter& printer) const;

    QAction* PrintAction = nullptr;
    QAction* PreviewAction = nullptr;
    QAction* PdfAction = nullptr;
    QAction* DxfAction = nullptr;
    QAction* FitAction = nullptr; // checked: the drawing is fitted to the paper
    QFileDialog* PdfDialog = nullptr;
    QFileDialog* DxfDialog = nullptr;

private:
    void PrintClick();
    void PreviewClick();
    void PdfClick();
    void DxfClick();
    QString Suggested(const QString& ext) const;
    TPageScale PageScale() const;

    QWidget* window_;
    TContext context_;
};
