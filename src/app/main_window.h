#pragma once

#include "app/app_paths.h"
#include "app/recent_files.h"
#include "app/render_scheduler.h"
#include "app/view_input.h"
#include "app/window_documents.h"
#include "render/jw_kinds.h"
#include "render/render_session.h"

#include <QImage>
#include <QMainWindow>

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QRubberBand;
class TOutputMenu;

// The viewer's one window: a drawing panel, a status bar with the current operation and the
// cursor position, and the File menu with the drawings opened lately. It builds the widgets,
// keeps the settings, and wires the pieces that do the work: the documents and the open
// sequence (Docs), the view of the open document (DocView), the input controller (Input) and
// the render scheduler. It opens a drawing by its extension, also one dropped on it.
class TForm1 : public QMainWindow, private TViewCommands {
    Q_OBJECT

public:
    // Kinds of the open document (JwType).
    enum { JwNone = kJwNone, JwJwc = kJwJwc, JwJwk = kJwJwk, JwJww = kJwJww, JwJws = kJwJws };
    // The documents by kind, JWC first; a file of a kind without a document changes nothing.
    using TDocuments = TJwDocuments;

    static const QString kCaption;
    static const QString kPartialReadMessage;

    TForm1(const TAppPaths& paths, TDocuments docs, QWidget* parent = nullptr);
    ~TForm1() override;

    void OpenIniFile();
    void SaveIniFile();
    void MenuItem2Click();
    void MenuItem3Click();
    // The open dialog was confirmed with fn.
    void OpenDialogAccepted(const QString& fn);
    void JwFileOpen(const QString& fn);
    // A drawing chosen from the recent list: opened as if chosen in the open dialog; one that is
    // gone is said so and leaves the list.
    void OpenRecentFile(const QString& fn);
    void ClearRecentFiles();

    // Rendering and the view commands; each command ends in a full render. A render runs off
    // the GUI thread; until it is ready the panel shows the last finished one, moved and scaled
    // to the view, and a newer command cancels it.
    void dispDraw();
    // Waits for the render in progress and shows it, as the event loop does when it is ready.
    void FinishRender();
    void Panel1Paint();
    void dispBai(double px, double py, double bai) override;
    void dispMove(double x, double y) override;
    void dispZoom(double x1, double y1, double x2, double y2) override;
    void dispZoomDown(double x1, double y1, double x2, double y2) override;
    void dispZoomPap() override;
    void dispMouseWheel(double mx, double my, double r) override;
    void dispShift(double dx, double dy) override;
    void dispCentre() override;

    // Controls.
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QAction* MenuItem2 = nullptr;
    QAction* MenuItem3 = nullptr;
    QMenu* RecentMenu = nullptr;
    QAction* RecentClear = nullptr; // rebuilt with the menu
    QAction* SheetFrameAction =
        nullptr;                   // checked: the panel outlines the sheet the drawing prints on
    TOutputMenu* Output = nullptr; // print, PDF and DXF
    QRubberBand* Selection1 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;

    // Window state.
    QString IniFile;
    QString ZFolder;
    TRecentFiles RecentFiles;
    QImage im;     // what the panel shows
    QImage RepBmp; // the last finished rendering
    QImage WrkBmp; // snapshot of im while dragging; null otherwise
    // Threads a render draws its bands on; 0 one for each core.
    int RenderThreadCount = 0;
    // The open document's pens, line types and layers, extents, view and user text variables.
    TDocumentView DocView;
    TWindowDocuments Docs;
    TViewInput Input;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The window's messages to the user; tests replace it.
    virtual void ShowMessageBox(const QString& text);

private:
    void BuildControls();
    QMenu* ViewMenu();
    void FormCreate();
    void FormShow();
    void FormClose();
    void PlaceOnScreen(bool firstRun);
    void FillRecentMenu();
    void BeginViewCommand(const QString& progress);
    void ShowRender(const TRenderResult& result);

    // What the input controller shows while a gesture lasts.
    const TViewState& CurrentView() const override { return DocView.view; }
    void ShowOperation(const QString& text) override;
    void ShowStatus(const QString& text) override;
    void ShowRubberBand(const QRect& band) override;
    void HideRubberBand() override;
    void BeginDrag() override;
    void DragBy(QPointF offset) override;
    void EndDrag() override;

    TAppPaths paths_;
    bool closed_ = false;
    // The view RepBmp was drawn for.
    TViewState repView_;
    // How far a drag has moved the picture.
    QPointF dragOffset_;
    // Said after the status of the next render shown.
    QString renderNote_;
    // Declared last: it stops its render, which reads the documents, before they go.
    TRenderScheduler scheduler_;
};
