/*
 * Tests the recent-files list, TRecentFiles, on its own and inside the form. On its own it must
 * keep at most kMax files, newest first, each file once whatever name reaches it, and survive
 * saving to and loading from Recent/FileN keys. In the form, only drawings that open are added,
 * and the next form reads the list back. Choosing an entry reopens it, or drops it when the file
 * is gone, and clearing empties the list for good.
 */
#include "app/recent_files.h"
#include "form_fixture.h"

#include "app/open_problem.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

class RecentFilesTest : public FormTest {
protected:
    // Menu texts of the recent list as shown, the separator and clear item left out.
    static QStringList EntryTexts(const TForm1& form) {
        QStringList texts;
        for (const QAction* a : form.RecentMenu->actions()) {
            if (!a->isSeparator() && a != form.RecentClear) texts << a->text();
        }
        return texts;
    }
    // Returns the raw action at index. This relies on the file entries coming first in the menu,
    // ahead of the separator and the clear item.
    static QAction* Entry(const TForm1& form, int index) {
        return form.RecentMenu->actions().at(index);
    }
};

TEST_F(RecentFilesTest, MostRecentFirstEachFileOnceAtMostTen) {
    TRecentFiles recent;
    QStringList made;
    // Twelve files are added oldest first. With ten kept, the list runs from made[11] down to
    // made[2].
    for (int i = 0; i < 12; ++i)
        made << QFileInfo(MakeFile(QStringLiteral("f%1.jww").arg(i))).canonicalFilePath();
    for (const QString& fn : made)
        recent.Add(fn);
    ASSERT_EQ(recent.Files().size(), TRecentFiles::kMax);
    EXPECT_EQ(recent.Files().first(), made[11]);
    EXPECT_EQ(recent.Files().last(), made[2]);

    // The same file by another name: a link, a detour through "..", a relative path.
    ASSERT_TRUE(QFile::link(made[5], tmp.filePath("link.jww")));
    // sub must exist so that sub/../f5.jww can resolve to f5.jww.
    QDir().mkpath(tmp.filePath("sub"));
    const QString relative = QDir::current().relativeFilePath(made[7]);
    for (const QString& alias :
         {tmp.filePath("link.jww"), tmp.filePath("sub/../f5.jww"), made[9], relative}) {
        SCOPED_TRACE(qPrintable(alias));
        recent.Add(alias);
        EXPECT_EQ(recent.Files().size(), TRecentFiles::kMax);
        EXPECT_EQ(recent.Files().count(recent.Files().first()), 1);
    }
    // Each alias was stored as the canonical path of its target: link.jww became f5 and the
    // relative path became f7.
    EXPECT_EQ(recent.Files().mid(0, 3), QStringList({made[7], made[9], made[5]}));
}

TEST_F(RecentFilesTest, SettingsFileKeepsTheListAndSheddingEntriesForgetsThem) {
    TRecentFiles recent;
    for (const char* name : {"a.jww", "b & c.jwc", "d.jws"})
        recent.Add(MakeFile(name));
    {
        QSettings ini(paths.IniFile, QSettings::IniFormat);
        recent.Save(ini);
    }
    TRecentFiles loaded;
    loaded.Load(QSettings(paths.IniFile, QSettings::IniFormat));
    EXPECT_EQ(loaded.Files(), recent.Files());

    // A shorter list leaves no trace of the longer one.
    recent.Remove(recent.Files().first());
    recent.Remove(recent.Files().first());
    {
        QSettings ini(paths.IniFile, QSettings::IniFormat);
        recent.Save(ini);
    }
    // Loading into the same object must replace its list. Saving two fewer files must also leave
    // no keys from the longer save, or the list would come back with three entries.
    loaded.Load(QSettings(paths.IniFile, QSettings::IniFormat));
    EXPECT_EQ(loaded.Files(), recent.Files());
    EXPECT_EQ(loaded.Files().size(), 1);
}

TEST_F(RecentFilesTest, HandEditedListDropsEmptyRepeatedAndSurplusEntries) {
    {
        QSettings ini(paths.IniFile, QSettings::IniFormat);
        ini.setValue("Recent/File1", "/d/a.jww");
        ini.setValue("Recent/File2", "");
        ini.setValue("Recent/File3", "/d/a.jww");
        ini.setValue("Recent/File4", "/d/b.jww");
        ini.setValue("Recent/File11", "/d/c.jww");
    }
    TRecentFiles recent;
    // Reading skips the empty File2 and the repeated File3, and drops File11 as surplus, leaving a
    // and b.
    recent.Load(QSettings(paths.IniFile, QSettings::IniFormat));
    EXPECT_EQ(recent.Files(), QStringList({"/d/a.jww", "/d/b.jww"}));
}

TEST_F(RecentFilesTest, MenuTextsNumberTheEntriesAndShowAmpersands) {
    const struct {
        int index;
        const char* path;
        const char* text;
    } cases[] = {
        {0, "/d/a.jww", "&1 /d/a.jww"},
        {8, "/d/a.jww", "&9 /d/a.jww"},
        {9, "/d/a.jww", "1&0 /d/a.jww"},
        {1, "/d/R&D/a&b.jww", "&2 /d/R&&D/a&&b.jww"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RecentMenuText(c.index, QString::fromUtf8(c.path)), QString::fromUtf8(c.text));
    }
}

TEST_F(RecentFilesTest, OnlyOpenedDrawingsJoinTheListAndItSurvivesARestart) {
    const QString plan = QFileInfo(MakeFile("plan.jww")).canonicalFilePath();
    const QString old = QFileInfo(MakeFile("old.jwc")).canonicalFilePath();
    {
        auto form = MakeForm();
        EXPECT_TRUE(form->RecentFiles.Files().isEmpty());
        EXPECT_FALSE(form->RecentClear->isEnabled());

        form->JwFileOpen(plan);
        form->JwFileOpen(MakeFile("notes.txt"));
        // notes.txt is of no known kind and broken.jww fails its check, so neither joins the list.
        // old.jwc reads only partly, yet it still opens and joins at the front.
        fakes[2]->checkResult = false;
        form->JwFileOpen(MakeFile("broken.jww"));
        fakes[0]->readResult = false; // a damaged drawing still opens, partly
        form->JwFileOpen(old);
        EXPECT_EQ(form->RecentFiles.Files(), QStringList({old, plan}));
        EXPECT_EQ(EntryTexts(*form),
                  QStringList({RecentMenuText(0, old), RecentMenuText(1, plan)}));
        EXPECT_TRUE(form->RecentClear->isEnabled());
        form->close();
    }
    // A new form over the same paths reads back the list the first form left.
    auto form = MakeForm();
    EXPECT_EQ(form->RecentFiles.Files(), QStringList({old, plan}));
    EXPECT_EQ(EntryTexts(*form).size(), 2);
}

TEST_F(RecentFilesTest, ChoosingAnEntryOpensItOrDropsItWhenGone) {
    const QString plan = QFileInfo(MakeFile("plan.jww")).canonicalFilePath();
    const QString gone = QFileInfo(MakeFile("gone.jws")).canonicalFilePath();
    const QString site = QFileInfo(MakeFile("site.jwk")).canonicalFilePath();
    auto form = MakeForm();
    for (const QString& fn : {plan, gone, site})
        form->JwFileOpen(fn);
    ASSERT_EQ(form->RecentFiles.Files(), QStringList({site, gone, plan}));

    form->FinishRender();
    log.clear();
    // Entry 2 is plan, the oldest entry. Opening it moves it to the front and sets ZFolder to its
    // folder with a trailing slash.
    Entry(*form, 2)->trigger();
    QApplication::processEvents(); // the replaced entries are deleted now
    EXPECT_EQ(form->Docs.JwType, TForm1::JwJww);
    EXPECT_EQ(form->windowTitle(), "Rurozu - " + plan);
    EXPECT_EQ(form->ZFolder, QFileInfo(plan).absolutePath() + "/");
    EXPECT_EQ(form->RecentFiles.Files(), QStringList({plan, site, gone}));
    EXPECT_TRUE(form->messages.isEmpty());

    ASSERT_TRUE(QFile::remove(gone));
    form->FinishRender();
    // Entry 2 is now the deleted gone.jws. log is cleared so the checks see only what the trigger
    // asked: nothing of the documents, one message, the plan still shown and the entry dropped.
    log.clear();
    Entry(*form, 2)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(form->messages, QStringList({TOpenProblem::Message(gone, TForm1::JwJws)}));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(form->Docs.JwType, TForm1::JwJww);
    EXPECT_EQ(form->RecentFiles.Files(), QStringList({plan, site}));
    EXPECT_EQ(EntryTexts(*form).size(), 2);
}

TEST_F(RecentFilesTest, ClearingEmptiesTheListForGood) {
    auto form = MakeForm();
    form->JwFileOpen(MakeFile("plan.jww"));
    form->RecentClear->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(form->RecentFiles.Files().isEmpty());
    EXPECT_TRUE(EntryTexts(*form).isEmpty());
    EXPECT_FALSE(form->RecentClear->isEnabled());
    form->close();
    // A fresh form starts empty, so clearing reached the settings file too.
    EXPECT_TRUE(MakeForm()->RecentFiles.Files().isEmpty());
}

} // namespace
