#include "app/main_window.h"
#include "app/output_menu.h"

#include "app/file_drop.h"
#include "app/ref_file.h"
#include "app/time_text.h"
#include "app/window_placement.h"
#include "common/date_time.h"
#include "common/file_utils.h"
#include "common/globals.h"
#include "common/numbers.h"
#include "graphics/gra_attribute.h"
#include "graphics/view_state.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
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
#include <QSettings>
#include <QStatusBar>

#include <atomic>

const QString TForm1::kCaption = QStringLiteral("Tamsa改");
const QString TForm1::kPartialReadMessage =
    QStringLiteral("メモリオーバー又はファイルが欠損しています。途中までのデータを開きます。");
const QString TForm1::kMissingFileMessage = QStringLiteral("ファイルが見つかりません：");

namespace {

// The open dialog's filter entries: what the user sees is also the pattern.
const QStringList kOpenFilters = {
    QStringLiteral("Jw_cadファイル(*.jw*)"),     QStringLiteral("Jw_cad図面ファイル(*.jww)"),
    QStringLiteral("JW_CAD図面ファイル(*.JWC)"), QStringLiteral("Jw_cad図形ファイル(*.jws)"),
    QStringLiteral("JW_CAD図形ファイル(*.JWK)"),
};

const QString kFormSection = QStringLiteral("Form");
const QString kFileSection = QStringLiteral("File");

// A settings value that is missing or not a number keeps the default.
int IniInt(const QSettings& ini, const QString& key, int fallback) {
    bool ok = false;
    const int v = ini.value(key).toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

TForm1::TForm1(const TAppPaths& paths, TDocuments docs, QWidget* parent)
    : QMainWindow(parent), paths_(paths), docs_(std::move(docs)) {
    renderThread_.setMaxThreadCount(1);
    // The thread stays, and with it the fonts and glyphs its texts were drawn with.
    renderThread_.setExpiryTimeout(-1);
    BuildControls();
    FormCreate();
}

TForm1::~TForm1() {
    FormClose();
}

void TForm1::BuildControls() {
    setWindowTitle(kCaption);
    resize(320, 240);

    Panel1 = new QWidget(this);
    Panel1->setMouseTracking(true); // the status bar follows the cursor without a button
    Panel1->setFocusPolicy(Qt::StrongFocus);
    Panel1->installEventFilter(this);
    setCentralWidget(Panel1);

    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    MenuItem2 = fileMenu->addAction(QStringLiteral("開く(&O)..."));
    RecentMenu = fileMenu->addMenu(QStringLiteral("最近使ったファイル(&R)"));
    fileMenu->addSeparator();
    Output = new TOutputMenu(fileMenu, this,
                             {[this] { return Document(JwType); }, [] { return CurFileName; },
                              [this](const QString& text) { ShowMessageBox(text); }});
    fileMenu->addSeparator();
    MenuItem3 = fileMenu->addAction(QStringLiteral("終了(&X)"));
    connect(MenuItem2, &QAction::triggered, this, &TForm1::MenuItem2Click);
    connect(MenuItem3, &QAction::triggered, this, &TForm1::MenuItem3Click);

    Label1 = new QLabel(this);
    Label1->setFixedWidth(81);
    Label2 = new QLabel(this);
    statusBar()->addWidget(Label1);
    statusBar()->addWidget(Label2, 1);
    statusBar()->setSizeGripEnabled(true);

    Selection1 = new QRubberBand(QRubberBand::Rectangle, Panel1);
    setAcceptDrops(true);

    OpenDialog1 = new QFileDialog(this);
    // Qt's own dialog, so that the filter below behaves the same on every desktop.
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setDefaultSuffix(QStringLiteral("jww"));
    OpenDialog1->setNameFilters(kOpenFilters);
    // Drawings from Windows come as "PLAN.JWW" as often as "plan.jww": match both cases.
    OpenDialog1->setFilter(OpenDialog1->filter() & ~QDir::CaseSensitive);
}

void TForm1::FormCreate() {
    ExePath = paths_.ExePath;
    ExeDir = paths_.ExeDir;
    TempDir = paths_.TempDir;
    IniFile = paths_.IniFile;
    OpenIniFile();
    layout()->activate(); // the panel takes its size from the window before it is first shown

    ViewW = Panel1->width();
    ViewH = Panel1->height();
    ViewScale = 1;
    ViewX1 = -ViewW / 2 / ViewScale;
    ViewY1 = -ViewH / 2 / ViewScale;
    ViewX2 = ViewW / 2 / ViewScale;
    ViewY2 = ViewH / 2 / ViewScale;
    ExtX1 = -200;
    ExtY1 = -200;
    ExtX2 = 200;
    ExtY2 = 200;

    RefVars.clear();
    RefVarN = 0;

    graAtt_ = std::make_unique<TgraAttribute>();
    GraAtt = graAtt_.get();
    SetStartupAttributes(*GraAtt, Switches.colback);

    CurFileName.clear();
    DrawTimeText.clear();
    MemoText.clear();
    MemoLine1.clear();
    MemoRest.clear();
    CurGLayScale = 1.0;
    PrintScale = 1.0;
    CurFileTime = DateTimeFromQt(QDateTime::currentDateTime());

    JwType = JwNone;
    ref_file.clear();
    GetRefFileName();
    RefFileOpen();

    QDir().mkpath(TempDir);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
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
    StopRender(); // it reads the documents and the attribute table freed below
    SaveIniFile();
    RefVars.clear();
    RefVarN = 0;
    GraAtt = nullptr;
    graAtt_.reset();
    for (const auto& doc : docs_) {
        if (doc) doc->DataFree();
    }
    DelDir(TempDir);
    DelDir(paths_.TempRoot());
    docs_ = {};
}

void TForm1::OpenIniFile() {
    const QSettings ini(IniFile, QSettings::IniFormat);
    const auto key = [](const QString& section, const char* name) {
        return section + QLatin1Char('/') + QLatin1String(name);
    };
    move(IniInt(ini, key(kFormSection, "F1_X"), 0), IniInt(ini, key(kFormSection, "F1_Y"), 0));
    resize(IniInt(ini, key(kFormSection, "F1_W"), 320),
           IniInt(ini, key(kFormSection, "F1_H"), 240));
    PlaceOnScreen(!ini.childGroups().contains(kFormSection));
    ZFolder = ini.value(key(kFileSection, "ZFold"), ExeDir).toString();
    RecentFiles.Load(ini);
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
    QSettings ini(IniFile, QSettings::IniFormat);
    ini.beginGroup(kFormSection);
    ini.setValue(QStringLiteral("F1_X"), x());
    ini.setValue(QStringLiteral("F1_Y"), y());
    ini.setValue(QStringLiteral("F1_W"), width());
    ini.setValue(QStringLiteral("F1_H"), height());
    ini.endGroup();
    ini.setValue(kFileSection + QStringLiteral("/ZFold"), ZFolder);
    RecentFiles.Save(ini);
    ini.sync();
}

void TForm1::MenuItem2Click() {
    OpenDialog1->setDirectory(ZFolder);
    OpenDialog1->selectFile(CurFileName);
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty()) return;
    OpenDialogAccepted(OpenDialog1->selectedFiles().constFirst());
}

void TForm1::MenuItem3Click() {
    close();
}

void TForm1::OpenDialogAccepted(const QString& fn) {
    ZFolder = DirOf(fn);
    if (FileThere(fn)) JwFileOpen(fn);
}

void TForm1::OpenRecentFile(const QString& fn) {
    if (FileThere(fn)) {
        OpenDialogAccepted(fn);
        return;
    }
    RecentFiles.Remove(fn);
    FillRecentMenu();
    ShowMessageBox(kMissingFileMessage + QDir::toNativeSeparators(fn));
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
    RecentMenu->addSeparator();
    RecentClear = RecentMenu->addAction(QStringLiteral("一覧を消去"));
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
    if (!fn.isEmpty()) OpenDialogAccepted(fn);
}

TJwDocument* TForm1::Document(int kind) const {
    return kind == JwNone ? nullptr : docs_[kind - 1].get();
}

// An unknown extension or a file that fails its kind's check changes nothing.
void TForm1::JwFileOpen(const QString& fn) {
    Label2->clear();
    const TJwKind* kind = JwKindOf(fn);
    if (!kind) return;
    TJwDocument* doc = Document(kind->kind);
    TOpenSteps steps;
    steps.beforeRead = [this, kind] {
        StopRender(); // it reads the documents and the attribute table about to change
        JwType = kind->kind;
        RefFileOpen();
        for (const auto& d : docs_) {
            if (d) d->DataFree();
        }
    };
    steps.partialRead = [this] { ShowMessageBox(kPartialReadMessage); };
    if (OpenJwDocument(*doc, fn, *GraAtt, Switches, steps) == TOpenResult::Unrecognised) return;
    RecentFiles.Add(fn);
    FillRecentMenu();
    Output->Update();
    // Said once, after the first draw's status.
    const QStringList skipped = doc->SkippedPictures();
    renderNote_ = skipped.isEmpty()
                      ? QString()
                      : QStringLiteral("　埋め込み画像が大きすぎるため表示しません：") +
                            skipped.join(QStringLiteral("、"));
    dispBai(0, 0, 1);
    setWindowTitle(QStringLiteral("Rurozu - ") + fn);
}

void TForm1::ShowMessageBox(const QString& text) {
    QMessageBox::warning(this, windowTitle(), text);
}

void TForm1::GetRefFileName() {
    ref_file = ReadRefFileName(paths_.JwfFile());
}

void TForm1::RefFileOpen() {
    if (ref_file.isEmpty()) return;
    const QString file = LocateRefFile(ref_file, CurFileName, ExeDir);
    RefVars.clear();
    if (FileThere(file)) RefVars = ReadRefVars(file);
    RefVarN = RefVars.size();
}

// ---- Rendering and view commands ----

namespace {

// A white image of the given size with src drawn at offset, scaled by k; what the panel shows
// between renders.
QImage OnWhite(const QSize& size, const QImage& src, QPointF offset, double k = 1) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    if (!src.isNull()) {
        QPainter p(&img);
        if (k == 1)
            p.drawImage(offset, src);
        else
            p.drawImage(QRectF(offset, QSizeF(src.size()) * k), src);
    }
    return img;
}

// MouseBtnState bits of a mouse event.
int ShiftBits(const QMouseEvent* e) {
    int bits = 0;
    const Qt::MouseButtons buttons = e->buttons() | e->button();
    if (buttons & Qt::LeftButton) bits |= 0x001;
    if (buttons & Qt::RightButton) bits |= 0x002;
    if (buttons & Qt::MiddleButton) bits |= 0x004;
    if (e->type() == QEvent::MouseButtonDblClick) bits |= 0x008;
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods & Qt::ShiftModifier) bits |= 0x010;
    if (mods & Qt::AltModifier) bits |= 0x020;
    if (mods & Qt::ControlModifier) bits |= 0x040;
    if (mods & Qt::MetaModifier) bits |= 0x080;
    if (e->pointerType() == QPointingDevice::PointerType::Finger) bits |= 0x100;
    if (e->pointerType() == QPointingDevice::PointerType::Pen) bits |= 0x200;
    return bits;
}

constexpr int kRightButton = 0x002;
constexpr int kDragMask = 0x301; // left button, touch or pen

bool IsDragging(int state) {
    return !(state & kRightButton) && (state & kDragMask);
}

// The Windows virtual-key codes the view keys are known by.
int VirtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Insert:
        return 0x2D;
    default:
        return 0;
    }
}

// The gesture a right drag from (x1, y1) to (x2, y2) in panel pixels stands for.
QString RightDragLabel(double x1, double y1, double x2, double y2) {
    if (std::fabs(x2 - x1) <= 5 || std::fabs(y2 - y1) <= 5) return QStringLiteral("[画面移動]");
    const bool right = x2 > x1;
    const bool down = y2 > y1;
    if (right && down) return QStringLiteral("[画面拡大]");
    if (!right && !down) return QStringLiteral("[画面縮小]");
    if (right) return QStringLiteral("[全体表示]");
    return QStringLiteral("[用紙範囲表示]");
}

} // namespace

struct TForm1::TRenderJob {
    std::atomic<bool> cancel = false;
    QElapsedTimer started;
    double x1, y2, scale; // the view drawn
    // Written on the render thread, read once it is ready.
    QImage image;
    qint64 elapsed = 0;
    bool shown = false;
};

// The render thread draws with a copy of this thread's view and text-variable sources, so the
// next command may change them at once; the documents and GraAtt stay as they are until the
// render has stopped (StopRender), and the render only reads them.
void TForm1::dispDraw() {
    Selection1->hide();
    if (renderJob_) renderJob_->cancel = true;
    const auto job = std::make_shared<TRenderJob>();
    job->started.start();
    job->x1 = ViewX1;
    job->y2 = ViewY2;
    job->scale = ViewScale;
    renderJob_ = job;
    TJwDocument* const doc = Document(JwType);
    const TRenderOptions options{RenderThreadCount, &job->cancel};
    renderThread_.start([this, job, doc, options, globals = CopyGlobals()] {
        if (job->cancel) return; // overtaken while waiting for the one before
        AdoptGlobals(globals);
        job->image = RenderView(
            [doc] {
                if (doc) doc->GLDrawALL();
            },
            options);
        job->elapsed = job->started.elapsed();
        QMetaObject::invokeMethod(
            this, [this, job] { ShowRender(job); }, Qt::QueuedConnection);
    });
    Panel1->update(); // the last image where the new view puts it
}

// Only the latest render is shown, and only when it was not cancelled.
void TForm1::ShowRender(const std::shared_ptr<TRenderJob>& job) {
    if (job != renderJob_ || job->shown || job->image.isNull()) return;
    job->shown = true;
    RepBmp = job->image;
    repX1_ = job->x1;
    repY2_ = job->y2;
    repScale_ = job->scale;
    if (WrkBmp.isNull()) im = RepBmp; // a drag goes on with its snapshot
    Label2->setText(QStringLiteral("描画完了：") + DurationText(job->elapsed) + renderNote_);
    renderNote_.clear();
    Panel1->update();
}

void TForm1::FinishRender() {
    renderThread_.waitForDone();
    if (renderJob_) ShowRender(renderJob_);
}

void TForm1::StopRender() {
    if (renderJob_) renderJob_->cancel = true;
    renderThread_.waitForDone();
}

// RepBmp's pixel (px, py) shows the drawing point (repX1_ + px / s0, repY2_ - py / s0), which
// the view puts at ((x - ViewX1) s, (ViewY2 - y) s): RepBmp scaled by s / s0 and moved. While
// the view is the one drawn, or only resized (the top-left point kept), it stays where it is.
QImage TForm1::Preview(QSize size) const {
    const QPointF offset((repX1_ - ViewX1) * ViewScale, (ViewY2 - repY2_) * ViewScale);
    return OnWhite(size, RepBmp, offset, ViewScale / repScale_);
}

void TForm1::Panel1Paint() {
    if (!WrkBmp.isNull()) return;
    ViewResizeKeepTopLeft(Panel1->width(), Panel1->height());
    im = Preview(Panel1->size());
}

void TForm1::BeginViewCommand(const QString& progress) {
    ViewW = Panel1->width();
    ViewH = Panel1->height();
    Label2->setText(progress);
    Label2->repaint();
}

void TForm1::dispBai(double px, double py, double bai) {
    BeginViewCommand(QStringLiteral("描画中です"));
    ViewFit(px, py, bai);
    dispDraw();
}

void TForm1::dispMove(double x, double y) {
    BeginViewCommand(QStringLiteral("[画面移動]描画中です"));
    ViewMoveTo(x, y);
    dispDraw();
}

void TForm1::dispZoom(double x1, double y1, double x2, double y2) {
    BeginViewCommand(QStringLiteral("[画面拡大]描画中です"));
    ViewShowRect(x1, y1, x2, y2, 1.0);
    dispDraw();
}

void TForm1::dispZoomDown(double x1, double y1, double x2, double y2) {
    BeginViewCommand(QStringLiteral("[画面縮小]描画中です"));
    ViewZoomOut(x1, y1, x2, y2);
    dispDraw();
}

void TForm1::dispZoomPap() {
    BeginViewCommand(QStringLiteral("[用紙範囲表示]描画中です"));
    double x1 = ExtX1, y1 = ExtY1, x2 = ExtX2, y2 = ExtY2;
    if (TJwDocument* doc = Document(JwType); doc && !doc->GetPaperRange(x1, y1, x2, y2)) {
        x1 = ExtX1;
        y1 = ExtY1;
        x2 = ExtX2;
        y2 = ExtY2;
    }
    ViewShowRect(x1, y1, x2, y2, 1.05);
    dispDraw();
}

void TForm1::dispMouseWheel(double r) {
    ViewZoomAt(lastMousePos_.x(), lastMousePos_.y(), r);
    dispDraw();
}

void TForm1::dispRBBox() {
    const QRectF band =
        QRectF(QPointF(DrawRBx1, DrawRBy1), QPointF(DrawRBx2, DrawRBy2)).normalized();
    Selection1->setGeometry(band.toRect());
    Selection1->show();
}

void TForm1::Panel1MouseDown(int Shift, double X, double Y) {
    if (!(MouseBtnState & 0x003)) {
        MouseBtnX = X;
        MouseBtnY = Y;
    }
    MouseBtnState |= Shift;
    if (IsDragging(MouseBtnState)) WrkBmp = im;
}

void TForm1::Panel1MouseMove(int Shift, double X, double Y) {
    Q_UNUSED(Shift);
    lastMousePos_ = QPointF(X, Y);
    const double x = RoundPlaces(ViewPixelToX(X), 4, 2);
    const double y = RoundPlaces(ViewPixelToY(Y), 4, 2);
    Label2->setText(QStringLiteral("X:") + FltStr(x) + QStringLiteral("，Y:") + FltStr(y));

    if (MouseBtnState & kRightButton) {
        Label1->setText(RightDragLabel(DrawRBx1, DrawRBy1, DrawRBx2, DrawRBy2));
        DrawRBx1 = MouseBtnX;
        DrawRBy1 = MouseBtnY;
        DrawRBx2 = X;
        DrawRBy2 = Y;
        dispRBBox();
    } else if (IsDragging(MouseBtnState)) {
        Label1->setText(QStringLiteral("[ドラッグ移動]"));
        if (!WrkBmp.isNull() && !im.isNull()) {
            im = OnWhite(im.size(), WrkBmp, QPointF(X - MouseBtnX, Y - MouseBtnY));
            Panel1->update();
        }
    }
}

void TForm1::Panel1MouseUp(double X, double Y) {
    const double px = ViewPixelToX(MouseBtnX);
    const double py = ViewPixelToY(MouseBtnY);
    const double qx = ViewPixelToX(X);
    const double qy = ViewPixelToY(Y);
    const double tolerance = 5 / ViewScale;

    if (MouseBtnState & kRightButton) {
        Selection1->hide();
        if (std::fabs(qx - px) <= tolerance || std::fabs(qy - py) <= tolerance) {
            Label1->setText(QStringLiteral("[画面移動]"));
            dispMove(px, py);
        } else if (qx > px && qy < py) {
            dispZoom(px, py, qx, qy);
        } else if (qx < px && qy > py) {
            dispZoomDown(px, py, qx, qy);
        } else if (qx > px && qy > py) {
            dispBai(0, 0, 1);
        } else {
            dispZoomPap();
        }
    } else if (IsDragging(MouseBtnState)) {
        WrkBmp = QImage();
        ViewShift(px - qx, py - qy);
        dispDraw();
    }
    MouseBtnState = 0;
}

double TForm1::WheelFactor(bool towardsUser) const {
    const bool halve = towardsUser == (mwheel1 != 0);
    return halve ? 1 / mwheel2 : mwheel2;
}

void TForm1::Panel1MouseWheel(int WheelDelta) {
    const bool towardsUser = WheelDelta < 0;
    Label1->setText(towardsUser ? QStringLiteral("[ホイール縮小]")
                                : QStringLiteral("[ホイール拡大]"));
    dispMouseWheel(WheelFactor(towardsUser));
}

void TForm1::FormKeyDown(int& Key, bool Shift) {
    const double step = Shift ? 0.1 : 0.5; // half the window, a fifth of that with Shift
    switch (Key) {
    case 0x21:
        dispMouseWheel(WheelFactor(true));
        break;
    case 0x22:
        dispMouseWheel(WheelFactor(false));
        break;
    case 0x23:
    case 0x2D:
        ViewW = Panel1->width();
        ViewH = Panel1->height();
        SetViewCentre((ExtX1 + ExtX2) / 2, (ExtY1 + ExtY2) / 2, ViewScale);
        dispDraw();
        break;
    case 0x24:
        dispBai(0, 0, 1);
        break;
    case 0x25:
    case 0x27:
        ViewShift((Key == 0x25 ? -step : step) * (ViewX2 - ViewX1), 0);
        dispDraw();
        break;
    case 0x26:
    case 0x28:
        ViewShift(0, (Key == 0x26 ? step : -step) * (ViewY2 - ViewY1));
        dispDraw();
        break;
    default:
        return;
    }
    Key = 0;
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    int key = VirtualKey(event->key());
    if (key == 0) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    FormKeyDown(key, event->modifiers() & Qt::ShiftModifier);
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Panel1) return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        Panel1Paint();
        QPainter(Panel1).drawImage(0, 0, im);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* e = static_cast<QMouseEvent*>(event);
        Panel1MouseDown(ShiftBits(e), e->position().x(), e->position().y());
        return true;
    }
    case QEvent::MouseMove: {
        const auto* e = static_cast<QMouseEvent*>(event);
        Panel1MouseMove(ShiftBits(e), e->position().x(), e->position().y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* e = static_cast<QMouseEvent*>(event);
        Panel1MouseUp(e->position().x(), e->position().y());
        return true;
    }
    case QEvent::Wheel: {
        const auto* e = static_cast<QWheelEvent*>(event);
        lastMousePos_ = e->position();
        wheelRemainder_ += e->angleDelta().y();
        while (std::abs(wheelRemainder_) >= QWheelEvent::DefaultDeltasPerStep) {
            const int step = wheelRemainder_ > 0 ? QWheelEvent::DefaultDeltasPerStep
                                                 : -QWheelEvent::DefaultDeltasPerStep;
            wheelRemainder_ -= step;
            Panel1MouseWheel(step);
        }
        return false; // not marked as handled
    }
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}
