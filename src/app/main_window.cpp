#include "app/main_window.h"

#include "app/ref_file.h"
#include "common/date_time.h"
#include "common/file_utils.h"
#include "common/globals.h"
#include "common/string_utils.h"
#include "graphics/gra_attribute.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QRubberBand>
#include <QSettings>
#include <QStatusBar>

const QString TForm1::kCaption = QStringLiteral("Tamsa改");
const QString TForm1::kPartialReadMessage =
    QStringLiteral("メモリオーバー又はファイルが欠損しています。途中までのデータを開きます。");

namespace {

// Jw_cad's file kinds by upper-cased extension.
struct TKindByExt {
    const char* ext;
    int kind;
};
constexpr TKindByExt kKinds[] = {
    {".JWC", TForm1::JwJwc},
    {".JWK", TForm1::JwJwk},
    {".JWW", TForm1::JwJww},
    {".JWS", TForm1::JwJws},
};

int KindOfExtension(const QString& ext) {
    for (const TKindByExt& k : kKinds) {
        if (ext == QLatin1String(k.ext)) return k.kind;
    }
    return TForm1::JwNone;
}

// The open dialog's filter entries: what the user sees is also the pattern.
const QStringList kOpenFilters = {
    QStringLiteral("Jw_cadファイル(*.jw*)"),     QStringLiteral("Jw_cad図面ファイル(*.jww)"),
    QStringLiteral("JW_CAD図面ファイル(*.JWC)"), QStringLiteral("Jw_cad図形ファイル(*.jws)"),
    QStringLiteral("JW_CAD図形ファイル(*.JWK)"),
};

const QString kFormSection = QStringLiteral("Form");
const QString kFileSection = QStringLiteral("File");

// The file's modification time in the two-second steps of a DOS file date, as Jw_cad shows it.
TDateTime DosFileTime(const QString& fn) {
    QDateTime t = QFileInfo(fn).lastModified();
    if (!t.isValid()) return 0;
    const QTime time = t.time();
    t.setTime(QTime(time.hour(), time.minute(), time.second() - time.second() % 2));
    return DateTimeFromQt(t);
}

// A settings value that is missing or not a number keeps the default.
int IniInt(const QSettings& ini, const QString& key, int fallback) {
    bool ok = false;
    const int v = ini.value(key).toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

TForm1::TForm1(const TAppPaths& paths, TDocuments docs, QWidget* parent)
    : QMainWindow(parent), paths_(paths), docs_(std::move(docs)) {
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
    setCentralWidget(Panel1);

    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    MenuItem2 = fileMenu->addAction(QStringLiteral("開く(&O)..."));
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
    GraAtt->SetDisplayMode(true);
    GraAtt->SetBackColor(colback);
    GraAtt->SetDefaultColor();
    GraAtt->SetDefaultLayer();
    GraAtt->SetDefaultColor();
    GraAtt->SetDefaultWidth();
    GraAtt->SetDefaultTenR();
    GraAtt->SetDefaultLtype();
    GraAtt->SetDispHojo(1);
    GraAtt->SetDispKijun(1);
    GraAtt->SetGrayColor(0xFF808080);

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
    ZFolder = ini.value(key(kFileSection, "ZFold"), ExeDir).toString();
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

TJwDocument* TForm1::Document(int kind) const {
    return kind == JwNone ? nullptr : docs_[kind - 1].get();
}

void TForm1::JwFileOpen(const QString& fn) {
    const QString ext = UpperStr(ExtOf(fn));
    Label2->clear();
    const int kind = KindOfExtension(ext);
    TJwDocument* doc = Document(kind);
    if (!doc || !doc->FileCheck(fn)) return;

    JwType = kind;
    CurFileName = fn;
    CurFileTime = DosFileTime(fn);
    RefFileOpen();
    for (const auto& d : docs_) {
        if (d) d->DataFree();
    }
    if (!doc->FileIn(fn)) ShowMessageBox(kPartialReadMessage);

    switch (kind) {
    case JwJwc:
    case JwJwk: // the JWC settings serve both DOS-era kinds
        JwcFileColorSet();
        JwcFileLtypeSet();
        break;
    case JwJws:
        JwsFileColorSet();
        JwsFileLtypeSet();
        break;
    default:
        break;
    }
    doc->SetGAttLayer();
    doc->GetMinMaxZahyo();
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

namespace {

// JWC, JWK and JWS documents bring no pens or line types of their own: they get the defaults
// for the background the last document left.
void SetDefaultPens() {
    GraAtt->SetBackColor(GraAtt->GetBackColorNo());
    GraAtt->SetDefaultColor();
    GraAtt->SetDefaultWidth();
    GraAtt->SetDefaultTenR();
}

} // namespace

void TForm1::JwcFileColorSet() {
    if (coljwc != 0) SetDefaultPens();
}

void TForm1::JwcFileLtypeSet() {
    if (ltypjwc != 0) GraAtt->SetDefaultLtype();
}

void TForm1::JwsFileColorSet() {
    if (coljws != 0) SetDefaultPens();
}

void TForm1::JwsFileLtypeSet() {
    if (ltypjws != 0) GraAtt->SetDefaultLtype();
}
