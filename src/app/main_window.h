#pragma once

#include "app/app_paths.h"
#include "app/recent_files.h"
#include "render/jw_kinds.h"
#include "render/render_session.h"

#include <QImage>
#include <QMainWindow>
#include <QPointF>
#include <QThreadPool>

#include <array>
#include <memory>

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QRubberBand;
class TgraAttribute;
class TOutputMenu;

// The viewer's one window: a drawing panel, a status bar with the current operation and the
// cursor position, and the File menu with the drawings opened lately. It owns the four documents
// and the graphic attribute table, and opens a drawing by its extension, also one dropped on it.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Kinds of the open document (JwType).
    enum { JwNone = kJwNone, JwJwc = kJwJwc, JwJwk = kJwJwk, JwJww = kJwJww, JwJws = kJwJws };
    // The documents by kind, JWC first; a kind without a document is refused with a message.
    using TDocuments = TJwDocuments;

    static const QString kCaption;
    static const QString kPartialReadMessage;
    static const QString kMissingFileMessage;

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
    void dispBai(double px, double py, double bai);
    void dispMove(double x, double y);
    void dispZoom(double x1, double y1, double x2, double y2);
    void dispZoomDown(double x1, double y1, double x2, double y2);
    void dispZoomPap();
    // Zooms by r about the last mouse position over the panel.
    void dispMouseWheel(double r);
    void dispRBBox();

    // Input, in panel pixels; Shift holds the MouseBtnState bits of the event.
    void Panel1MouseDown(int Shift, double X, double Y);
    void Panel1MouseMove(int Shift, double X, double Y);
    void Panel1MouseUp(double X, double Y);
    void Panel1MouseWheel(int WheelDelta);
    // Key is a Windows virtual-key code (Page Up 0x21 … Down 0x28, Insert 0x2D); a handled key
    // is cleared to 0.
    void FormKeyDown(int& Key, bool Shift);

    // Jw_cad environment: the reference file of user text variables. The pens and line types
    // of each kind are its document's (TJwDocument::FileColorSet, FileLtypeSet).
    void GetRefFileName();
    void RefFileOpen();

    // Controls.
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QAction* MenuItem2 = nullptr;
    QAction* MenuItem3 = nullptr;
    QMenu* RecentMenu = nullptr;
    QAction* RecentClear = nullptr; // rebuilt with the menu
    TOutputMenu* Output = nullptr;  // print, PDF and DXF
    QRubberBand* Selection1 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;

    // Window state.
    QString IniFile;
    QString ZFolder;
    TRecentFiles RecentFiles;
    int MouseBtnState = 0;
    double MouseBtnX = 0;
    double MouseBtnY = 0;
    int mwheel1 = 1;
    double mwheel2 = 2.0;
    double DrawRBx1 = 0;
    double DrawRBy1 = 0;
    double DrawRBx2 = 0;
    double DrawRBy2 = 0;
    QImage im;     // what the panel shows
    QImage RepBmp; // the last finished rendering
    QImage WrkBmp; // snapshot of im while dragging; null otherwise
    // The colour and line-type switches (colback, coljww, …), the ones the command-line tool
    // renders with.
    TViewSwitches Switches;
    QString ref_file;
    int JwType = JwNone;
    // Threads a render draws its bands on; 0 one for each core.
    int RenderThreadCount = 0;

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
    void FormCreate();
    void FormShow();
    void FormClose();
    void PlaceOnScreen(bool firstRun);
    void FillRecentMenu();
    TJwDocument* Document(int kind) const;
    void BeginViewCommand(const QString& progress);
    double WheelFactor(bool towardsUser) const;
    // One render of the view of its time, on the render thread.
    struct TRenderJob;
    void ShowRender(const std::shared_ptr<TRenderJob>& job);
    // Cancels the render in progress and waits until it has stopped; nothing of it is shown.
    void StopRender();
    // RepBmp where the current view puts what it shows, on white, in a panel of size.
    QImage Preview(QSize size) const;

    // Where the mouse last was over the panel, for zooming by keys.
    QPointF lastMousePos_;
    // Wheel movement not yet worth a zoom step (high-resolution wheels send fractions of 120).
    int wheelRemainder_ = 0;

    TAppPaths paths_;
    TDocuments docs_;
    std::unique_ptr<TgraAttribute> graAtt_;
    bool closed_ = false;
    // The latest render; the one thread renders run on, one after the other, so that a new one
    // starts once the cancelled one has stopped.
    std::shared_ptr<TRenderJob> renderJob_;
    QThreadPool renderThread_;
    // The view RepBmp was drawn for: its top-left drawing point and its scale.
    double repX1_ = 0, repY2_ = 0, repScale_ = 1;
    // Said after the status of the next render shown.
    QString renderNote_;
};
