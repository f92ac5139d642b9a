#pragma once

#include "app/app_paths.h"
#include "app/measure_tool.h"
#include "app/recent_files.h"
#include "app/render_scheduler.h"
#include "app/view_history.h"
#include "app/view_input.h"
#include "app/view_overlay.h"
#include "app/window_documents.h"
#include "render/drawing_items.h"
#include "render/jw_kinds.h"
#include "render/layer_table.h"
#include "render/render_session.h"

#include <QImage>
#include <QMainWindow>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QRubberBand;
class TLayerPanel;
class TOutputMenu;
class TPropertiesPanel;
class TSearchPanel;
struct TViewActions;

// The viewer's one window: a drawing panel, a status bar with the current operation and the
// cursor position, the File menu with the drawings opened lately, the View menu and toolbar,
// the Help menu, and the dockable layer, search and properties panels. It builds the widgets,
// keeps the settings, and wires the pieces that do the work: the documents and the open
// sequence (Docs), the view of the open document (DocView), the input controller (Input), the
// render scheduler and the measuring tool. It opens a drawing by its extension, also one
// dropped on it.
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

    // The View menu's commands: zoom about the panel's centre by the wheel's step, the view
    // before the last view command, the measuring tool on or off, the settings.
    void ZoomIn();
    void ZoomOut();
    void PreviousView();
    void SetMeasuring(bool on);
    void OpenSettings();
    // The Help menu's.
    void ShowGestures();
    void ShowAbout();
    // The item of the drawing in the middle of the view, outlined (a search hit).
    void ShowItem(const TDrawingItem& item);
    // What the open drawing shows as plain geometry, taken when first asked for.
    const std::vector<TDrawingItem>& Items();
    // The layers' panel changed what is shown: drawn again at once.
    void ShowLayers(const TLayerVisibility& shown);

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
    std::unique_ptr<TViewActions> Actions; // View and Help menus, toolbar
    TLayerPanel* Layers = nullptr;
    TSearchPanel* Search = nullptr;
    TPropertiesPanel* Properties = nullptr;
    QLabel* MeasureLabel = nullptr; // the measuring tool's prompt and result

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
    TViewHistory History;
    TMeasureTool Measure;
    TViewOverlay Overlay;
    // The interface language setting, kept for the settings file ("" follows the system).
    QString Language;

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
    void BuildViewControls();
    void BeginViewCommand(const QString& progress);
    void RememberView();
    void ShowRender(const TRenderResult& result);
    // The open drawing is new: its layers, items and tools start afresh.
    void DrawingOpened();
    // Paper millimetres to real size at the cursor: the scale of the group the drawing writes to.
    double CursorScale() const;
    // The point the measuring tool takes at drawing point (x, y): snapped when something is near.
    TMeasurePoint MeasurePointAt(double x, double y, bool& snapped);
    void ShowMeasure();

    // What the input controller shows while a gesture lasts.
    const TViewState& CurrentView() const override { return DocView.view; }
    void ShowOperation(const QString& text) override;
    void CursorAt(double X, double Y) override;
    void ClickAt(double X, double Y) override;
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
    std::optional<std::vector<TDrawingItem>> items_;
    // Declared last: it stops its render, which reads the documents, before they go.
    TRenderScheduler scheduler_;
};
