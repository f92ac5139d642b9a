/*
 * Runs the viewer's main window: menus, docks and the status bar are built first, then the saved
 * settings are applied and the empty view is set up. Opening goes through Docs and then resets the
 * recent list, the layer panel, search, properties and overlay before fitting the view. Each view
 * command records the old view in History, changes DocView.view and calls dispDraw, which hands a
 * render to scheduler_; ShowRender takes the finished image back. The scheduler is stopped before
 * anything it reads changes, and the central panel's paint and input come through eventFilter.
 */
#include "app/main_window.h"
#include "app/output_menu.h"

#include "app/file_drop.h"
#include "app/help_texts.h"
#include "app/layer_panel.h"
#include "app/open_problem.h"
#include "app/panel_image.h"
#include "app/properties_panel.h"
#include "app/search_panel.h"
#include "app/settings_dialog.h"
#include "app/time_text.h"
#include "app/view_actions.h"
#include "app/window_placement.h"
#include "app/window_settings.h"
#include "common/file_utils.h"
#include "render/entity_pick.h"
#include "render/snap_points.h"
#include "render/sheet_frame.h"
#include "render/vector_page.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QRubberBand>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

const QString TForm1::kCaption = QStringLiteral("Tamsa改");
// QT_TRANSLATE_NOOP only marks the text; Translated looks it up when the message is shown, in the
// language installed at that time.
const QString TForm1::kPartialReadMessage = QStringLiteral(QT_TRANSLATE_NOOP(
    "TForm1", "メモリオーバー又はファイルが欠損しています。途中までのデータを開きます。"));

namespace {

// A message kept as its source text, in the interface's language.
QString Translated(const QString& source) {
    // Looks the text up under the TForm1 context it was marked in; with no translation for it, the
    // source text comes back.
    return QCoreApplication::translate("TForm1", source.toUtf8().constData());
}

// Pixels within which the measuring tool snaps and a click picks an entity.
constexpr double kSnapPixels = 10;
// Both are divided by ViewScale to become drawing distances: at 2 pixels a millimetre, 5 pixels
// pick within 2.5 mm.
constexpr double kPickPixels = 5;

// A search hit fills about a third of the view, and at the least so many millimetres.
constexpr double kHitViewFactor = 3;
// For a 6 by 2 hit, half the side is max(6, 2, 20) * 3 / 2 = 30, so the view shows 30 each way
// from the hit's centre.
constexpr double kHitViewMinimum = 20;

// The open dialog's filter entries: what the user sees is also the pattern.
const char* const kOpenFilters[] = {
    QT_TRANSLATE_NOOP("TForm1", "Jw_cadファイル(*.jw*)"),
    QT_TRANSLATE_NOOP("TForm1", "Jw_cad図面ファイル(*.jww)"),
    QT_TRANSLATE_NOOP("TForm1", "JW_CAD図面ファイル(*.JWC)"),
    QT_TRANSLATE_NOOP("TForm1", "Jw_cad図形ファイル(*.jws)"),
    QT_TRANSLATE_NOOP("TForm1", "JW_CAD図形ファイル(*.JWK)"),
};

} // namespace

// The documents get callbacks to stop rendering and to warn of a partial read; scheduler_ hands
// each finished render to ShowRender.
TForm1::TForm1(const TAppPaths& paths, TDocuments docs, QWidget* parent)
    : QMainWindow(parent), Docs(std::move(docs), DocView, paths,
                                {[this] { scheduler_.Stop(); },
                                 [this] { ShowMessageBox(Translated(kPartialReadMessage)); }}),
      Input(*this), paths_(paths),
      scheduler_([this](const TRenderResult& result) { ShowRender(result); }) {
    // Controls come first, since FormCreate moves and sizes them and reads Panel1's size.
    BuildControls();
    FormCreate();
}

TForm1::~TForm1() {
    // Also reached after a close; closed_ makes the second call do nothing.
    FormClose();
}

void TForm1::BuildControls() {
    setWindowTitle(kCaption);
    resize(320, 240);

    Panel1 = new QWidget(this);
    Panel1->setMouseTracking(true); // the status bar follows the cursor without a button
    Panel1->setFocusPolicy(Qt::StrongFocus);
    // The panel's paint and input events go to eventFilter.
    Panel1->installEventFilter(this);
    setCentralWidget(Panel1);

    QMenu* fileMenu = menuBar()->addMenu(tr("ファイル(&F)"));
    MenuItem2 = fileMenu->addAction(tr("開く(&O)..."));
    MenuItem2->setShortcut(QKeySequence::Open);
    RecentMenu = fileMenu->addMenu(tr("最近使ったファイル(&R)"));
    fileMenu->addSeparator();
    // The output menu reads the current document, view and file name through these callbacks, at
    // the moment it needs them.
    Output = new TOutputMenu(fileMenu, this,
                             {[this] { return Docs.Current(); },
                              [this]() -> const TDocumentView& { return DocView; },
                              [this] { return Docs.CurFileName(); },
                              [this](const QString& text) { ShowMessageBox(text); }});
    Output->PrintAction->setShortcut(QKeySequence::Print);
    fileMenu->addSeparator();
    MenuItem3 = fileMenu->addAction(tr("終了(&X)"));
    connect(MenuItem2, &QAction::triggered, this, &TForm1::MenuItem2Click);
    connect(MenuItem3, &QAction::triggered, this, &TForm1::MenuItem3Click);
    BuildViewControls();

    Label1 = new QLabel(this);
    Label1->setFixedWidth(81);
    Label2 = new QLabel(this);
    MeasureLabel = new QLabel(this);
    statusBar()->addWidget(Label1);
    statusBar()->addWidget(Label2, 1);
    statusBar()->addPermanentWidget(MeasureLabel);
    statusBar()->setSizeGripEnabled(true);

    // A child of Panel1, so its geometry is in panel pixels.
    Selection1 = new QRubberBand(QRubberBand::Rectangle, Panel1);
    setAcceptDrops(true);

    OpenDialog1 = new QFileDialog(this);
    // Qt's own dialog, so that the filter below behaves the same on every desktop.
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setDefaultSuffix(QStringLiteral("jww"));
    QStringList filters;
    for (const char* filter : kOpenFilters)
        filters << tr(filter);
    OpenDialog1->setNameFilters(filters);
    // Drawings from Windows come as "PLAN.JWW" as often as "plan.jww": match both cases.
    OpenDialog1->setFilter(OpenDialog1->filter() & ~QDir::CaseSensitive);
}

void TForm1::BuildViewControls() {
    Actions = std::make_unique<TViewActions>(this);
    // Fit is the same fit as after opening a drawing.
    connect(Actions->Fit, &QAction::triggered, this, [this] { dispBai(0, 0, 1); });
    connect(Actions->ZoomIn, &QAction::triggered, this, &TForm1::ZoomIn);
    connect(Actions->ZoomOut, &QAction::triggered, this, &TForm1::ZoomOut);
    connect(Actions->PreviousView, &QAction::triggered, this, &TForm1::PreviousView);
    connect(Actions->Measure, &QAction::toggled, this, &TForm1::SetMeasuring);
    connect(Actions->Settings, &QAction::triggered, this, &TForm1::OpenSettings);
    connect(Actions->Gestures, &QAction::triggered, this, &TForm1::ShowGestures);
    connect(Actions->About, &QAction::triggered, this, &TForm1::ShowAbout);

    Layers = new TLayerPanel(this);
    // Every visibility change from the panel redraws through ShowLayers.
    Layers->changed = [this](const TLayerVisibility& shown) { ShowLayers(shown); };
    addDockWidget(Qt::LeftDockWidgetArea, Layers);
    Layers->hide();
    Layers->toggleViewAction()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    Actions->AddPanelToggle(Layers->toggleViewAction());

    // Search gets the drawing items through Items, built on first use, and a chosen hit comes back
    // to ShowItem.
    Search =
        new TSearchPanel(this, {[this]() -> const std::vector<TDrawingItem>& { return Items(); },
                                [this]() -> const TLayerTable& { return Layers->Table(); },
                                [this](const TDrawingItem& item) { ShowItem(item); }});
    addDockWidget(Qt::RightDockWidgetArea, Search);
    Search->hide();
    connect(Actions->Search, &QAction::triggered, Search, &TSearchPanel::Open);

    Properties = new TPropertiesPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, Properties);
    Properties->hide();
    Actions->ViewMenu->insertAction(Actions->Settings, Properties->toggleViewAction());

    SheetFrameAction = new QAction(tr("用紙枠を表示(&S)"), this);
    SheetFrameAction->setCheckable(true);
    Actions->ViewMenu->insertAction(Actions->FrameSection, SheetFrameAction);
    Actions->ToolBar->insertAction(Actions->ToolBarFrameSection, SheetFrameAction);
    // Toggling the frame only repaints: the frame is drawn over the image in eventFilter, with no
    // new render.
    connect(SheetFrameAction, &QAction::toggled, Panel1, qOverload<>(&QWidget::update));
}

// The document view starts as an empty drawing shows: the extents' box of 200 around the
// origin, the view centred on it at a pixel a millimetre, and the start-up pens.
void TForm1::FormCreate() {
    // Settings are read before the view is set up, since they move and resize the window that
    // sizes Panel1.
    IniFile = paths_.IniFile;
    OpenIniFile();
    layout()->activate(); // the panel takes its size from the window before it is first shown

    DocView.view.ViewW = Panel1->width();
    DocView.view.ViewH = Panel1->height();
    DocView.view.SetViewCentre(0, 0, 1);
    // The start-up pens depend on the documents' background colour switch.
    SetStartupAttributes(DocView.att, Docs.Switches.colback);

    Docs.GetRefFileName();
    Docs.RefFileOpen(QString());

    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(paths_.TempDir);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for instance after un-minimising; only
    // Qt's own show clears the labels.
    if (!event->spontaneous()) FormShow();
}

void TForm1::FormShow() {
    Label1->clear();
    Label2->clear();
    Selection1->hide();
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
}

void TForm1::FormClose() {
    if (closed_) return;
    closed_ = true;
    scheduler_.Stop(); // it reads the documents freed below
    // Settings are saved before the documents close and the temporary folders are deleted, the
    // inner folder first.
    SaveIniFile();
    Docs.Close();
    DelDir(paths_.TempDir);
    DelDir(paths_.TempRoot());
}

void TForm1::OpenIniFile() {
    TWindowSettings ini = TWindowSettings::Read(IniFile, paths_.ExeDir);
    move(ini.pos);
    resize(ini.size);
    // A window never placed gets a first-run geometry on the primary screen; otherwise the
    // geometry read is brought onto an available screen.
    PlaceOnScreen(!ini.placed);
    ZFolder = ini.ZFolder;
    RecentFiles = std::move(ini.recentFiles);
    // The wheel step is the zoom factor of one wheel step: ZoomIn uses it and ZoomOut its inverse.
    Input.mwheel2 = ini.wheelStep;
    Language = ini.language;
    FillRecentMenu();
}

// Without any screen (none connected) the placement stays as read.
void TForm1::PlaceOnScreen(bool firstRun) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return;
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const QRect placed =
        firstRun ? FirstRunGeometry(primary->availableGeometry())
                 : BroughtOnScreen(QRect(pos(), size()), screens, primary->availableGeometry());
    move(placed.topLeft());
    resize(placed.size());
}

void TForm1::SaveIniFile() {
    TWindowSettings ini;
    ini.pos = pos();
    ini.size = size();
    ini.ZFolder = ZFolder;
    ini.recentFiles = RecentFiles;
    ini.wheelStep = Input.mwheel2;
    ini.language = Language;
    ini.Write(IniFile);
}

void TForm1::MenuItem2Click() {
    OpenDialog1->setDirectory(ZFolder);
    OpenDialog1->selectFile(Docs.CurFileName());
    // A cancelled dialog, or one with no file selected, leaves the current drawing as it is.
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty()) return;
    OpenDialogAccepted(OpenDialog1->selectedFiles().constFirst());
}

void TForm1::MenuItem3Click() {
    close();
}

void TForm1::OpenDialogAccepted(const QString& fn) {
    // The folder is kept for the next open dialog and saved with the settings.
    ZFolder = DirOf(fn);
    JwFileOpen(fn);
}

void TForm1::OpenRecentFile(const QString& fn) {
    if (FileThere(fn)) {
        OpenDialogAccepted(fn);
        return;
    }
    // A recent file that no longer exists leaves the list before the message explains why.
    RecentFiles.Remove(fn);
    FillRecentMenu();
    ShowMessageBox(TOpenProblem::Message(fn, JwFileKindOf(fn)));
}

void TForm1::ClearRecentFiles() {
    RecentFiles.Clear();
    FillRecentMenu();
}

void TForm1::FillRecentMenu() {
    // The chosen entry's action is still delivering its signal when opening refills the menu, so
    // the old actions go later, not now.
    for (QAction* old : RecentMenu->actions()) {
        RecentMenu->removeAction(old);
        old->deleteLater();
    }
    const QStringList& files = RecentFiles.Files();
    for (int i = 0; i < files.size(); ++i) {
        const QString fn = files[i];
        connect(RecentMenu->addAction(RecentMenuText(i, fn)), &QAction::triggered, this,
                [this, fn] { OpenRecentFile(fn); });
    }
    // The clear entry follows even an empty list, and is disabled then.
    RecentMenu->addSeparator();
    RecentClear = RecentMenu->addAction(tr("一覧を消去"));
    RecentClear->setEnabled(!files.isEmpty());
    connect(RecentClear, &QAction::triggered, this, &TForm1::ClearRecentFiles);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    AcceptDrawingDrop(*event);
}

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
    AcceptDrawingDrop(*event);
}

// A dropped drawing opens as one chosen in the open dialog.
void TForm1::dropEvent(QDropEvent* event) {
    const QString fn = AcceptDrawingDrop(*event);
    // An empty name means the drop was not taken as a drawing, and nothing opens.
    if (!fn.isEmpty()) OpenDialogAccepted(fn);
}

// A file that cannot be opened is said so, and what was shown stays.
void TForm1::JwFileOpen(const QString& fn) {
    // Any other result goes on to show the drawing.
    if (Docs.Open(fn) == TOpenResult::Unrecognised) {
        ShowMessageBox(TOpenProblem::Message(fn, Docs.KindOf(fn)));
        return;
    }
    Label2->clear();
    RecentFiles.Add(fn);
    FillRecentMenu();
    Output->Update();
    // The panels are reset for the new drawing before its first draw.
    DrawingOpened();
    // Said once, after the first draw's status.
    const QStringList skipped = Docs.Current()->SkippedPictures();
    renderNote_ = skipped.isEmpty() ? QString()
                                    : tr("　埋め込み画像が大きすぎるため表示しません：") +
                                          skipped.join(QStringLiteral("、"));
    // Fitting records the previous drawing's view in History, which the next line then clears.
    dispBai(0, 0, 1);
    History.Clear(); // the views of the drawing before are no views of this one
    setWindowTitle(QStringLiteral("Rurozu - ") + fn);
}

void TForm1::DrawingOpened() {
    // The cached items belong to the previous drawing; Items rebuilds them on first use.
    items_.reset();
    Layers->SetTable(LayerTableOf(*Docs.Current()));
    Search->Clear();
    Properties->Clear();
    Overlay.ClearHighlight();
    Measure.Reset();
    ShowMeasure();
}

const std::vector<TDrawingItem>& TForm1::Items() {
    // Built once per drawing, on first use, so the first search, pick or snap pays for it; with no
    // document the list is empty.
    if (!items_) {
        const TJwDocument* doc = Docs.Current();
        items_ = doc ? DrawingItemsOf(*doc, DocView.refVars) : std::vector<TDrawingItem>();
    }
    return *items_;
}

void TForm1::ShowLayers(const TLayerVisibility& shown) {
    scheduler_.Stop(); // the render in progress reads the attribute table changed here
    // Writes the layer states into the attribute table the renderer draws with.
    ApplyLayerVisibility(Layers->Table(), shown, DocView.att);
    dispDraw();
}

void TForm1::ShowMessageBox(const QString& text) {
    QMessageBox::warning(this, windowTitle(), text);
}

// ---- Rendering and view commands ----

void TForm1::dispDraw() {
    Selection1->hide();
    // The render is given the document and the attribute table by pointer, which is why changes to
    // either stop the scheduler first.
    scheduler_.Start(
        {Docs.Current(), &DocView.att, DocView.view, DocView.refVars, RenderThreadCount});
    Panel1->update(); // the last image where the new view puts it
}

void TForm1::ShowRender(const TRenderResult& result) {
    RepBmp = result.image;
    repView_ = result.view;
    // While dragging, im is the shifted snapshot; the new image waits in RepBmp until the panel
    // paints after the drag.
    if (WrkBmp.isNull()) im = RepBmp; // a drag goes on with its snapshot
    Label2->setText(tr("描画完了：") + DurationText(result.elapsed) + renderNote_);
    renderNote_.clear();
    Panel1->update();
}

void TForm1::FinishRender() {
    scheduler_.Finish();
}

void TForm1::Panel1Paint() {
    // A drag paints its own shifted snapshot, which must not be replaced here.
    if (!WrkBmp.isNull()) return;
    DocView.view.ViewResizeKeepTopLeft(Panel1->width(), Panel1->height());
    // Runs before every paint, so a resize keeps the view's top-left corner in place.
    im = LastImageInView(RepBmp, repView_, DocView.view, Panel1->size());
}

void TForm1::RememberView() {
    History.Remember(DocView.view);
}

// Records the view before the command changes it, so PreviousView can return to it; the new view
// takes the panel's present size.
void TForm1::BeginViewCommand(const QString& progress) {
    RememberView();
    DocView.view.ViewW = Panel1->width();
    DocView.view.ViewH = Panel1->height();
    Label2->setText(progress);
    // repaint draws the label at once, before the render starts.
    Label2->repaint();
}

void TForm1::dispBai(double px, double py, double bai) {
    BeginViewCommand(tr("描画中です"));
    DocView.view.ViewFit(DocView.extents, px, py, bai);
    dispDraw();
}

void TForm1::dispMove(double x, double y) {
    BeginViewCommand(tr("[画面移動]描画中です"));
    DocView.view.ViewMoveTo(x, y);
    dispDraw();
}

void TForm1::dispZoom(double x1, double y1, double x2, double y2) {
    BeginViewCommand(tr("[画面拡大]描画中です"));
    DocView.view.ViewShowRect(x1, y1, x2, y2, 1.0);
    dispDraw();
}

void TForm1::dispZoomDown(double x1, double y1, double x2, double y2) {
    BeginViewCommand(tr("[画面縮小]描画中です"));
    DocView.view.ViewZoomOut(x1, y1, x2, y2);
    dispDraw();
}

void TForm1::dispZoomPap() {
    BeginViewCommand(tr("[用紙範囲表示]描画中です"));
    const TExtents& ext = DocView.extents;
    double x1 = ext.ExtX1, y1 = ext.ExtY1, x2 = ext.ExtX2, y2 = ext.ExtY2;
    // With no document the extents stay; when the kind has no paper range, the outputs are reset
    // to the extents.
    if (const TJwDocument* doc = Docs.Current(); doc && !doc->GetPaperRange(x1, y1, x2, y2)) {
        x1 = ext.ExtX1;
        y1 = ext.ExtY1;
        x2 = ext.ExtX2;
        y2 = ext.ExtY2;
    }
    DocView.view.ViewShowRect(x1, y1, x2, y2, 1.05);
    dispDraw();
}

void TForm1::dispMouseWheel(double mx, double my, double r) {
    // Wheel zoom and shifts skip BeginViewCommand: no progress text, and the view keeps the size
    // it had.
    RememberView();
    DocView.view.ViewZoomAt(mx, my, r);
    dispDraw();
}

void TForm1::dispShift(double dx, double dy) {
    RememberView();
    DocView.view.ViewShift(dx, dy);
    dispDraw();
}

void TForm1::dispCentre() {
    RememberView();
    const TExtents& ext = DocView.extents;
    TViewState& view = DocView.view;
    view.ViewW = Panel1->width();
    view.ViewH = Panel1->height();
    // The scale stays; only the centre moves to the middle of the extents.
    view.SetViewCentre((ext.ExtX1 + ext.ExtX2) / 2, (ext.ExtY1 + ext.ExtY2) / 2, view.ViewScale);
    dispDraw();
}

void TForm1::ZoomIn() {
    // Zooms about the panel's centre by one wheel step; ZoomOut divides by the same factor, so in
    // then out returns to the scale.
    dispMouseWheel(Panel1->width() / 2.0, Panel1->height() / 2.0, Input.mwheel2);
}

void TForm1::ZoomOut() {
    dispMouseWheel(Panel1->width() / 2.0, Panel1->height() / 2.0, 1 / Input.mwheel2);
}

// The view goes back to the centre and scale it had; the panel keeps its present size.
void TForm1::PreviousView() {
    const std::optional<TViewState> previous = History.TakePrevious();
    if (!previous) return;
    TViewState& view = DocView.view;
    view.ViewW = Panel1->width();
    view.ViewH = Panel1->height();
    view.SetViewCentre((previous->ViewX1 + previous->ViewX2) / 2,
                       (previous->ViewY1 + previous->ViewY2) / 2, previous->ViewScale);
    dispDraw();
}

void TForm1::ShowItem(const TDrawingItem& item) {
    // Highlighting fills Overlay.highlight, whose points then widen the box that starts at the
    // item's first point.
    Overlay.Highlight(item, kPickPixels / DocView.view.ViewScale);
    double x1 = item.x1, y1 = item.y1, x2 = item.x1, y2 = item.y1;
    for (const QPointF& p : Overlay.highlight) {
        x1 = std::min(x1, p.x());
        y1 = std::min(y1, p.y());
        x2 = std::max(x2, p.x());
        y2 = std::max(y2, p.y());
    }
    const double half = std::max({x2 - x1, y2 - y1, kHitViewMinimum}) * kHitViewFactor / 2;
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    BeginViewCommand(tr("[文字検索]描画中です"));
    DocView.view.ViewShowRect(cx - half, cy - half, cx + half, cy + half, 1.0);
    dispDraw();
}

void TForm1::SetMeasuring(bool on) {
    // The tool follows its action, whose toggle comes back here.
    if (Actions->Measure->isChecked() != on) {
        Actions->Measure->setChecked(on);
        return;
    }
    // Either way a half-done measurement and the hover mark are dropped.
    Measure.Reset();
    Overlay.hover.reset();
    Panel1->setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
    ShowMeasure();
    Panel1->update();
}

void TForm1::ShowMeasure() {
    if (!Actions->Measure->isChecked()) {
        MeasureLabel->clear();
        return;
    }
    const std::optional<TMeasurement> m = Measure.Result();
    // Without a result, the prompt depends on whether the first point has been placed.
    MeasureLabel->setText(m ? TMeasureTexts::Result(*m)
                            : TMeasureTexts::Prompt(Measure.First().has_value()));
}

double TForm1::CursorScale() const {
    const int group = Layers->Table().writeGroup;
    // With no write group (negative), the scale of group 0's first layer is used.
    return RealScaleOf(DocView.att, std::max(group, 0) * kLayersPerGroup);
}

TMeasurePoint TForm1::MeasurePointAt(double x, double y, bool& snapped) {
    const std::optional<TSnap> snap =
        SnapNear(Items(), DocView.att, x, y, kSnapPixels / DocView.view.ViewScale);
    snapped = snap.has_value();
    if (!snap) return {x, y, CursorScale()};
    // A snapped point takes the scale of the snapped item's layer, not the write group's.
    return {snap->x, snap->y, RealScaleOf(DocView.att, snap->layer)};
}

void TForm1::OpenSettings() {
    TSettingsDialog dialog(this, Input.mwheel2, Language);
    if (dialog.exec() != QDialog::Accepted) return;
    Input.mwheel2 = dialog.WheelStep();
    // The language is only stored here and saved on close; main reads it at the next start.
    Language = dialog.Language();
}

void TForm1::ShowGestures() {
    QMessageBox::information(this, THelpTexts::GesturesTitle(), THelpTexts::Gestures());
}

void TForm1::ShowAbout() {
    QMessageBox::about(this, THelpTexts::AboutTitle(), THelpTexts::About());
}

// ---- Input ----

void TForm1::ShowOperation(const QString& text) {
    Label1->setText(text);
}

void TForm1::CursorAt(double X, double Y) {
    const TViewState& view = DocView.view;
    const double x = view.ViewPixelToX(X), y = view.ViewPixelToY(Y);
    Label2->setText(TMeasureTexts::Cursor(x, y, CursorScale()));
    // Outside measuring only the cursor text updates, with no repaint.
    if (!Actions->Measure->isChecked()) return;
    bool snapped = false;
    Overlay.hover = MeasurePointAt(x, y, snapped);
    Overlay.hoverSnapped = snapped;
    Panel1->update();
}

// While measuring a click places a point; otherwise it shows the properties of what it hits.
void TForm1::ClickAt(double X, double Y) {
    const TViewState& view = DocView.view;
    const double x = view.ViewPixelToX(X), y = view.ViewPixelToY(Y);
    if (Actions->Measure->isChecked()) {
        bool snapped = false;
        // Each click hands a point to Measure; ShowMeasure then shows the prompt or the result.
        Measure.Click(MeasurePointAt(x, y, snapped));
        ShowMeasure();
        Panel1->update();
        return;
    }
    const std::vector<TDrawingItem>& items = Items();
    const std::optional<std::size_t> hit =
        PickItem(items, DocView.att, x, y, kPickPixels / view.ViewScale);
    if (!hit) {
        Overlay.ClearHighlight();
        Properties->Clear();
    } else {
        Overlay.Highlight(items[*hit], kPickPixels / view.ViewScale);
        Properties->ShowItem(items[*hit], Layers->Table());
        Properties->show();
        Properties->raise();
    }
    Panel1->update();
}

void TForm1::ShowRubberBand(const QRect& band) {
    Selection1->setGeometry(band);
    Selection1->show();
}

void TForm1::HideRubberBand() {
    Selection1->hide();
}

void TForm1::BeginDrag() {
    // The present image becomes the snapshot; ShowRender and Panel1Paint leave im alone while it
    // is set.
    WrkBmp = im;
}

void TForm1::DragBy(QPointF offset) {
    if (WrkBmp.isNull() || im.isNull()) return;
    dragOffset_ = offset;
    // Each move draws from the untouched snapshot, not from the last frame.
    im = OnWhite(im.size(), WrkBmp, offset);
    Panel1->update();
}

void TForm1::EndDrag() {
    WrkBmp = QImage();
    // Clearing the snapshot lets the next render and paint replace im again.
    dragOffset_ = QPointF();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Escape leaves measuring before the input handler sees the key.
    if (event->key() == Qt::Key_Escape && Actions->Measure->isChecked()) {
        SetMeasuring(false);
        event->accept();
        return;
    }
    // Keys the handler does not use go on to QMainWindow.
    if (!Input.KeyPress(*event)) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Panel1) return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::Paint) {
        // Panel1Paint refreshes im from the last render for the panel's present size.
        Panel1Paint();
        QPainter painter(Panel1);
        if (const TJwDocument* doc = Docs.Current()) {
            painter.drawImage(0, 0, im);
            if (SheetFrameAction->isChecked()) {
                painter.save();
                painter.translate(dragOffset_); // with the picture while it is dragged
                DrawSheetFrame(painter, DocView.view, PaperFrameOf(*doc, DocView.extents));
                painter.restore();
            }
            if (WrkBmp.isNull()) Overlay.Paint(painter, DocView.view, Measure); // not while panning
        } else {
            DrawOpenHint(painter, Panel1->rect(),
                         tr("図面を開くには、ファイルメニューの「開く」を選ぶか、"
                            "図面のファイルをここへドロップしてください。"));
        }
        // The panel's paint is done entirely here; returning true keeps the widget's own paint
        // from running.
        return true;
    }
    // The input handler answers whether it used the event; with no answer the event goes on as
    // usual.
    if (const std::optional<bool> used = Input.PanelEvent(*event)) return *used;
    return QMainWindow::eventFilter(watched, event);
}
