/*
 * Tests the main window, built by the fixture over four fake documents that log their calls. It
 * covers the menus and open dialog, settings read at start and written on close, cleanup of the
 * picture folder, how a file's extension picks the document, the exact order of document calls
 * when opening, and how failed, partial and skipped reads are reported. Most tests open a file,
 * call FinishRender so the render thread has logged everything, then compare the log, the document
 * kind, the title and the status labels.
 */
#include "form_fixture.h"

#include "graphics/gra_attribute.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using MainWindowTest = FormTest;

// Captions and the title are compared literally, so any change of wording or accelerator needs
// these expectations changed too.
TEST_F(MainWindowTest, ControlsReadAsJwcadUsersKnowThem) {
    auto form = MakeForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tamsa改"));
    const QList<QAction*> menus = form->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("表示(&V)"));
    EXPECT_EQ(menus[2]->text(), QStringLiteral("ヘルプ(&H)"));
    // open, recent files, separator, print, preview, PDF, DXF, fit, separator, exit
    ASSERT_EQ(menus[0]->menu()->actions().size(), 10);
    EXPECT_EQ(form->MenuItem2->text(), QStringLiteral("開く(&O)..."));
    EXPECT_EQ(form->RecentMenu->title(), QStringLiteral("最近使ったファイル(&R)"));
    EXPECT_EQ(form->RecentClear->text(), QStringLiteral("一覧を消去"));
    EXPECT_EQ(form->MenuItem3->text(), QStringLiteral("終了(&X)"));
    EXPECT_EQ(form->Label1->width(), 81);

    const QStringList filters = {
        QStringLiteral("Jw_cadファイル(*.jw*)"),     QStringLiteral("Jw_cad図面ファイル(*.jww)"),
        QStringLiteral("JW_CAD図面ファイル(*.JWC)"), QStringLiteral("Jw_cad図形ファイル(*.jws)"),
        QStringLiteral("JW_CAD図形ファイル(*.JWK)"),
    };
    // The first filter, matching every .jw* extension, is the one the dialog selects by default.
    // defaultSuffix appends jww to a name typed without an extension.
    EXPECT_EQ(form->OpenDialog1->nameFilters(), filters);
    EXPECT_EQ(form->OpenDialog1->defaultSuffix(), "jww");
    EXPECT_EQ(form->OpenDialog1->fileMode(), QFileDialog::ExistingFile);
}

TEST_F(MainWindowTest, OpenDialogListsDrawingsInEitherCase) {
    const QString dir = tmp.filePath("drawings");
    QDir().mkpath(dir);
    for (const char* name : {"plan.JWW", "PLAN.jwc", "site.jww", "notes.txt"})
        QFile(dir + "/" + name).open(QIODevice::WriteOnly);

    auto form = MakeForm();
    form->OpenDialog1->setDirectory(dir);
    auto* model = form->OpenDialog1->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    QStringList listed;
    QElapsedTimer waited;
    waited.start();
    // QFileSystemModel fills in the background, so events are pumped for up to ten seconds until
    // three entries appear. The upper-case names must be listed and notes.txt must stay out.
    while (listed.size() < 3 && waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        const QModelIndex root = model->index(dir);
        listed.clear();
        for (int row = 0; row < model->rowCount(root); ++row)
            listed << model->fileName(model->index(row, 0, root));
    }
    listed.sort();
    EXPECT_EQ(listed, QStringList({"PLAN.jwc", "plan.JWW", "site.jww"}));
}

// The first run's placement is FirstRunTest's.
TEST_F(MainWindowTest, StartsWithDefaultsWithoutSettingsFile) {
    auto form = MakeForm();
    EXPECT_EQ(form->IniFile, tmp.filePath("bin/rurozu.ini"));
    EXPECT_EQ(form->ZFolder, tmp.filePath("bin") + "/");
    EXPECT_EQ(form->Docs.JwType, TForm1::JwNone);
    EXPECT_EQ(form->Docs.CurFileName(), "");
    // 1234 is the process id the fixture passes to Resolve, which makes the folder name
    // predictable.
    EXPECT_EQ(paths.TempDir, tmp.filePath("bin/TEMP/rurozu-1234") + "/");
    EXPECT_TRUE(QDir(paths.TempDir).exists());
    const TDocumentView& v = form->DocView;
    // With nothing open the extents run from -200 on x to 200 on y. At scale 1 the view spans
    // exactly the panel's pixel width in drawing units, centred on 0.
    EXPECT_EQ(v.extents.ExtX1, -200);
    EXPECT_EQ(v.extents.ExtY2, 200);
    EXPECT_EQ(v.view.ViewScale, 1);
    EXPECT_EQ(v.view.ViewW, form->Panel1->width());
    EXPECT_DOUBLE_EQ(v.view.ViewX2 - v.view.ViewX1, v.view.ViewW);
    EXPECT_DOUBLE_EQ(v.view.ViewX1 + v.view.ViewX2, 0);
    EXPECT_TRUE(v.att.GetDisplayMode());
    EXPECT_EQ(v.att.GetDispHojo(), 1);
    EXPECT_EQ(v.att.GetAttrColcol(2), 0xFF000000u);
    EXPECT_TRUE(v.refVars.isEmpty());
}

TEST_F(MainWindowTest, ReadsSettingsAndFallsBackOnGarbledValues) {
    {
        QSettings ini(paths.IniFile, QSettings::IniFormat);
        ini.setValue("Form/F1_X", 40);
        // The garbled Y ends as 0 and the missing height as 240, while the valid X and width are
        // kept.
        ini.setValue("Form/F1_Y", "not a number");
        ini.setValue("Form/F1_W", 500);
        ini.setValue("File/ZFold", "/srv/drawings/");
    }
    auto form = MakeForm();
    EXPECT_EQ(form->pos(), QPoint(40, 0));
    EXPECT_EQ(form->size(), QSize(500, 240));
    EXPECT_EQ(form->ZFolder, "/srv/drawings/");
}

TEST_F(MainWindowTest, ClosingWritesSettingsAndRemovesEmptyImageFolder) {
    auto form = MakeForm();
    form->ZFolder = "/srv/drawings/";
    form->move(12, 34);
    form->resize(400, 300);
    const QString tempDir = paths.TempDir;
    ASSERT_TRUE(QDir(tempDir).exists());
    form->close();

    QSettings ini(paths.IniFile, QSettings::IniFormat);
    EXPECT_EQ(ini.value("Form/F1_X").toInt(), 12);
    EXPECT_EQ(ini.value("Form/F1_Y").toInt(), 34);
    EXPECT_EQ(ini.value("Form/F1_W").toInt(), 400);
    EXPECT_EQ(ini.value("Form/F1_H").toInt(), 300);
    EXPECT_EQ(ini.value("File/ZFold").toString(), "/srv/drawings/");
    EXPECT_FALSE(QDir(tempDir).exists());
    EXPECT_FALSE(QDir(paths.TempRoot()).exists());
    // Closing frees each of the four documents once, in kind order. It removes both the process's
    // empty picture folder and the TEMP root above it.
    EXPECT_EQ(log, CallLog({"jwc.DataFree", "jwk.DataFree", "jww.DataFree", "jws.DataFree"}));
}

// The picture folder is removed only when empty, so a file left in it survives closing.
TEST_F(MainWindowTest, ClosingKeepsAnImageFolderThatStillHoldsFiles) {
    auto form = MakeForm();
    const QString kept = paths.TempDir + "kept.bmp";
    QFile(kept).open(QIODevice::WriteOnly);
    form->close();
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(MainWindowTest, UnwritableSettingsDoNotStopClosing) {
    // A file under /proc cannot be created, so saving settings fails. Closing must still finish
    // and leave no file behind.
    paths.IniFile = "/proc/rurozu-cannot-write-here.ini";
    auto form = MakeForm();
    form->close();
    EXPECT_FALSE(QFile::exists(paths.IniFile));
}

struct ExtensionCase {
    const char* file;
    int kind;
};

TEST_F(MainWindowTest, ExtensionChoosesTheDocument) {
    // Extensions compare case-insensitively and only the last suffix counts. A .jw or .jww.bak
    // file chooses nothing, and then no document is called at all.
    const ExtensionCase cases[] = {
        {"a.jww", TForm1::JwJww},
        {"b.JwW", TForm1::JwJww},
        {"c.JWC", TForm1::JwJwc},
        {"d.jwk", TForm1::JwJwk},
        {"e.Jws", TForm1::JwJws},
        {"f.txt", TForm1::JwNone},
        {"g.jw", TForm1::JwNone},
        {"h.jww.bak", TForm1::JwNone},
        // Without an extension the first document whose check accepts the file takes it; the
        // stand-ins accept everything, so the first kind does.
        {"noext", TForm1::JwJwc},
    };
    // Indexed by kind, with entry 0 for JwNone, so names[c.kind] is the prefix that kind's
    // document logs under.
    const char* names[] = {"", "jwc", "jwk", "jww", "jws"};
    for (const ExtensionCase& c : cases) {
        auto form = MakeForm();
        const QString fn = MakeFile(c.file);
        form->JwFileOpen(fn);
        // Waits for the render thread so the log is complete before it is read.
        form->FinishRender();
        EXPECT_EQ(form->Docs.JwType, c.kind) << c.file;
        if (c.kind == TForm1::JwNone) {
            EXPECT_TRUE(log.empty()) << c.file;
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Tamsa改"));
        } else {
            ASSERT_FALSE(log.empty()) << c.file;
            EXPECT_EQ(log.front(), std::string(names[c.kind]) + ".FileCheck") << c.file;
            EXPECT_EQ(form->windowTitle(), "Rurozu - " + fn);
        }
    }
}

// The panel of an empty window tells how to open a drawing; once one is open it shows the drawing
// (the stand-in draws nothing on the white background).
TEST_F(MainWindowTest, EmptyWindowSaysHowToOpenADrawing) {
    auto form = MakeForm();
    form->resize(640, 480);
    // Counts pixels darker than grey 160. The empty panel's instructions give more than 50; a
    // white panel with nothing drawn gives none.
    const auto darkPixels = [&form] {
        const QImage panel = form->Panel1->grab().toImage();
        int n = 0;
        for (int y = 0; y < panel.height(); ++y)
            for (int x = 0; x < panel.width(); ++x)
                n += qGray(panel.pixel(x, y)) < 160;
        return n;
    };
    EXPECT_GT(darkPixels(), 50);
    form->JwFileOpen(MakeFile("plan.jww"));
    form->FinishRender();
    EXPECT_EQ(darkPixels(), 0);
}

TEST_F(MainWindowTest, OpeningEmptiesEveryDocumentBeforeReading) {
    auto form = MakeForm();
    const QString fn = MakeFile("plan.jww");
    form->JwFileOpen(fn);
    form->FinishRender();
    // The check runs first, on the chosen document only. Once it passes, all four documents are
    // emptied, the file is read, colours, line types and layers are set, extents are taken and one
    // band is drawn.
    EXPECT_EQ(log, CallLog({"jww.FileCheck", "jwc.DataFree", "jwk.DataFree", "jww.DataFree",
                            "jws.DataFree", "jww.FileIn", "jww.FileColorSet", "jww.FileLtypeSet",
                            "jww.SetGAttLayer", "jww.GetMinMaxZahyo", "jww.GLDrawALL"}));
    EXPECT_EQ(form->Docs.CurFileName(), fn);
    EXPECT_TRUE(form->messages.isEmpty());
}

TEST_F(MainWindowTest, FailedCheckChangesNothing) {
    auto form = MakeForm();
    const QString first = MakeFile("first.jwc");
    form->JwFileOpen(first);
    form->FinishRender();
    // fakes[2] is the jww document. Rejecting its check must leave the earlier .jwc file open
    // under its title.
    fakes[2]->checkResult = false;
    log.clear();

    form->JwFileOpen(MakeFile("broken.jww"));
    form->FinishRender();
    EXPECT_EQ(log, CallLog({"jww.FileCheck"}));
    EXPECT_EQ(form->Docs.JwType, TForm1::JwJwc);
    EXPECT_EQ(form->Docs.CurFileName(), first);
    EXPECT_EQ(form->windowTitle(), "Rurozu - " + first);
}

TEST_F(MainWindowTest, PartlyReadFileWarnsOnceAndStillOpens) {
    auto form = MakeForm();
    // A failed read still opens and draws what was read, and the warning is shown exactly once.
    fakes[2]->readResult = false;
    const QString fn = MakeFile("damaged.jww");
    form->JwFileOpen(fn);
    form->FinishRender();
    EXPECT_EQ(form->messages, QStringList({TForm1::kPartialReadMessage}));
    EXPECT_EQ(form->Docs.JwType, TForm1::JwJww);
    EXPECT_EQ(log.back(), "jww.GLDrawALL");
    EXPECT_EQ(form->windowTitle(), "Rurozu - " + fn);
}

// Pictures left packed for the budget are named once, after the first draw's status.
TEST_F(MainWindowTest, SkippedPicturesAreNamedOnTheStatusLine) {
    auto form = MakeForm();
    // After the first draw, these names follow the finished-draw status, joined by the Japanese
    // comma. The next dispDraw must not repeat them.
    fakes[2]->skipped = QStringList({"bomb1.bmp", "bomb2.bmp"});
    form->JwFileOpen(MakeFile("bombs.jww"));
    form->FinishRender();
    const QString status = form->Label2->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("描画完了："))) << qPrintable(status);
    EXPECT_TRUE(status.endsWith(QStringLiteral("bomb1.bmp、bomb2.bmp"))) << qPrintable(status);
    form->dispDraw();
    form->FinishRender();
    EXPECT_FALSE(form->Label2->text().contains(QStringLiteral("bomb1.bmp")));
}

TEST_F(MainWindowTest, DialogRemembersTheFolderEvenOfARejectedFile) {
    auto form = MakeForm();
    const QString dir = tmp.filePath("other");
    QDir().mkpath(dir);
    const QString txt = dir + "/readme.txt";
    QFile(txt).open(QIODevice::WriteOnly);

    // The chosen file's folder is stored even though the .txt extension is rejected. No document
    // is called, and close then saves the folder.
    form->OpenDialogAccepted(txt);
    EXPECT_EQ(form->ZFolder, dir + "/");
    EXPECT_EQ(form->Docs.JwType, TForm1::JwNone);
    EXPECT_TRUE(log.empty());
    form->close();
    EXPECT_EQ(QSettings(paths.IniFile, QSettings::IniFormat).value("File/ZFold").toString(),
              dir + "/");
}

TEST_F(MainWindowTest, ReferenceFileIsLookedForBesideEachDrawing) {
    // The REF_FILE value is upper-cased when the settings file is read at startup. The variables
    // stay empty until a drawing opens.
    MakeFile("bin/Jw_win.jwf", "REF_FILE=myvars.txt\r\n");
    auto form = MakeForm();
    EXPECT_EQ(form->Docs.ref_file, "MYVARS.TXT");
    EXPECT_TRUE(form->DocView.refVars.isEmpty());

    QDir().mkpath(tmp.filePath("job"));
    // Found beside the drawing despite the different letter case. The tab-separated line gives one
    // name and one value.
    MakeFile("job/MyVars.txt", "%%site\tTokyo\r\n");
    form->JwFileOpen(MakeFile("job/plan.jww"));
    form->FinishRender();
    const TRefVars& vars = form->DocView.refVars;
    ASSERT_EQ(vars.size(), 1);
    EXPECT_EQ(vars[0].name, "%%site");
    EXPECT_EQ(vars[0].value, "Tokyo");
}

} // namespace
