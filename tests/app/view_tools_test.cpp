/*
 * Drives a whole TestForm the way a user would: through its QActions, panel widgets, and mouse and
 * key events sent to Panel1 or the window. FinishRender is called after each step that may redraw,
 * so the checks see the finished view, RepBmp and labels. MakeForm gives a form from the fixture,
 * while OpenSample opens a real sample drawing. Settings outlive a form through the ini file at
 * paths.IniFile, and a later form or TWindowSettings::Read sees them. The language tests install
 * translators on qApp and remove them again, so later tests run untranslated.
 */
#include "form_fixture.h"

#include "app/interface_language.h"
#include "app/layer_panel.h"
#include "app/output_menu.h"
#include "app/properties_panel.h"
#include "app/search_panel.h"
#include "app/view_actions.h"
#include "app/window_settings.h"
#include "graphics/gra_attribute.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QToolBar>
#include <QTranslator>
#include <QTreeWidget>

#include <cmath>

namespace {

// The View menu's commands, the layer panel, the search, the measuring tool and the properties
// of a clicked entity, on the sample drawings opened with the real readers.
class ViewToolsTest : public FormTest {
protected:
    // Builds a form with the real document readers and one render thread, shows it at 800 x 600
    // and waits for the first render of the sample.
    std::unique_ptr<TestForm> OpenSample(const char* name) {
        auto form = std::make_unique<TestForm>(paths, MakeJwDocuments(paths.TempDir));
        form->RenderThreadCount = 1;
        form->resize(800, 600);
        form->show();
        // Lets the shown window be laid out before the drawing is opened.
        QApplication::processEvents();
        form->JwFileOpen(QStringLiteral(RUROZU_EXAMPLES_DIR "/") + name);
        form->FinishRender();
        return form;
    }

    // A press with the left button held, then a release with no button held, at the same panel
    // point. Then the render the click may have started is waited for.
    static void Click(TForm1& form, QPointF at) {
        Qt::MouseButtons held = Qt::LeftButton;
        QMouseEvent press(QEvent::MouseButtonPress, at, form.Panel1->mapToGlobal(at),
                          Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(form.Panel1, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, form.Panel1->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.Panel1, &release);
        form.FinishRender();
    }

    static void MoveTo(TForm1& form, QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, form.Panel1->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.Panel1, &move);
    }

    // Drawing coordinates to panel pixels: x is measured from the left edge ViewX1, and y is
    // flipped to count down from the top ViewY2, both times ViewScale. With ViewX1 0, ViewY2 100
    // and scale 2, the point (10, 90) is pixel (20, 20).
    static QPointF Pixel(const TViewState& v, double x, double y) {
        return {(x - v.ViewX1) * v.ViewScale, (v.ViewY2 - y) * v.ViewScale};
    }

    // Counts the layers in state 3, the state an unticked layer takes in the layer test.
    static int HiddenLayers(const TgraAttribute& att) {
        int n = 0;
        for (int i = 0; i < kLayerCount; ++i)
            n += att.GetAttrLayerState(i) == 3;
        return n;
    }
};

TEST_F(ViewToolsTest, CommandsHaveTheirStandardShortcuts) {
    auto form = MakeForm();
    const struct {
        QAction* action;
        QKeySequence key;
    } rows[] = {
        {form->MenuItem2, QKeySequence(QKeySequence::Open)},
        {form->Output->PrintAction, QKeySequence(QKeySequence::Print)},
        {form->Actions->Search, QKeySequence(QKeySequence::Find)},
        {form->Actions->ZoomIn, QKeySequence(Qt::Key_Plus)},
        {form->Actions->ZoomOut, QKeySequence(Qt::Key_Minus)},
        {form->Actions->Fit, QKeySequence(Qt::Key_Home)},
        {form->Actions->Measure, QKeySequence(Qt::Key_M)},
    };
    for (const auto& row : rows) {
        // Names the action in any failure of the check below.
        SCOPED_TRACE(qPrintable(row.action->text()));
        EXPECT_TRUE(row.action->shortcuts().contains(row.key));
    }
    // The layer panel, search and measuring tool are on the toolbar as in the menu.
    for (QAction* action : {form->Layers->toggleViewAction(), form->Actions->Search,
                            form->Actions->Measure, form->Actions->Fit})
        EXPECT_TRUE(form->Actions->ToolBar->actions().contains(action))
            << qPrintable(action->text());
}

// Traced at step 1.25: scale 2 zooms in to 2.5 with the centre kept at (10, 20). Two zooms out
// give 2.0, then 1.6. PreviousView then walks back 2.0, 2.5, 2.0.
TEST_F(ViewToolsTest, ZoomKeysStepFinelyAboutTheCentreAndPreviousViewGoesBack) {
    auto form = MakeForm();
    form->resize(640, 480);
    form->show();
    QApplication::processEvents();
    TViewState& view = form->DocView.view;
    view.SetViewCentre(10, 20, 2);
    EXPECT_DOUBLE_EQ(form->Input.mwheel2, 1.25); // the default step, finer than Jw_cad's 2

    form->Actions->ZoomIn->trigger();
    form->FinishRender();
    EXPECT_DOUBLE_EQ(view.ViewScale, 2.5);
    EXPECT_NEAR((view.ViewX1 + view.ViewX2) / 2, 10, 1e-9);
    EXPECT_NEAR((view.ViewY1 + view.ViewY2) / 2, 20, 1e-9);
    form->Actions->ZoomOut->trigger();
    form->Actions->ZoomOut->trigger();
    form->FinishRender();
    EXPECT_DOUBLE_EQ(view.ViewScale, 1.6);

    // Back through the views in reverse, then nothing more to go back to.
    for (const double scale : {2.0, 2.5, 2.0}) {
        form->Actions->PreviousView->trigger();
        form->FinishRender();
        EXPECT_DOUBLE_EQ(view.ViewScale, scale);
        EXPECT_NEAR((view.ViewX1 + view.ViewX2) / 2, 10, 1e-9);
    }
    // The history is used up, so this trigger leaves the scale at 2.0.
    form->Actions->PreviousView->trigger();
    EXPECT_DOUBLE_EQ(view.ViewScale, 2.0);
}

TEST_F(ViewToolsTest, WheelStepAndLanguageAreKeptInTheSettings) {
    {
        // The form lives only in this block; ending it leaves the step and language in the ini
        // file for the next form and Read.
        auto form = MakeForm();
        form->Input.mwheel2 = 1.5;
        form->Language = QStringLiteral("en");
    }
    EXPECT_DOUBLE_EQ(MakeForm()->Input.mwheel2, 1.5);
    const TWindowSettings kept = TWindowSettings::Read(paths.IniFile, paths.ExeDir);
    EXPECT_EQ(kept.language, QStringLiteral("en"));

    // A step out of range or no number is the default again.
    for (const char* bad : {"9", "1", "x"}) {
        // The temporary QSettings is destroyed at the end of the statement, which writes the value
        // before Read opens the file.
        QSettings(paths.IniFile, QSettings::IniFormat).setValue("View/WheelStep", bad);
        EXPECT_DOUBLE_EQ(TWindowSettings::Read(paths.IniFile, paths.ExeDir).wheelStep,
                         TWindowSettings::kDefaultWheelStep)
            << bad;
    }
}

TEST_F(ViewToolsTest, LayerPanelShowsTheFileAndHidesAtOnce) {
    auto form = OpenSample("floor_plan.jww");
    TLayerPanel& panel = *form->Layers;
    EXPECT_EQ(panel.GroupItem(0)->text(0), QStringLiteral("[0] 平面図"));
    EXPECT_EQ(panel.GroupItem(0)->text(1), QStringLiteral("書込"));
    EXPECT_EQ(panel.LayerItem(0, 1)->text(0), QStringLiteral("(1) 壁"));
    EXPECT_EQ(panel.LayerItem(0, 9)->text(1), QStringLiteral("非表示"));
    EXPECT_EQ(panel.LayerItem(0, 9)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(panel.LayerItem(0, 10)->text(1), QStringLiteral("表示のみ"));
    EXPECT_EQ(panel.LayerItem(0, 10)->checkState(0), Qt::Checked);
    // The file's layer states are taken before anything changes, so that the File states button
    // can be checked against them at the end.
    TgraAttribute fileStates;
    form->Docs.Current()->SetGAttLayer(fileStates);

    // Unticking the wall layer hides it and draws again at once.
    const QImage before = form->RepBmp;
    panel.LayerItem(0, 1)->setCheckState(0, Qt::Unchecked);
    form->FinishRender();
    // Index 0x01 is the panel's (0, 1) item, as 0x0A is its (0, 10).
    EXPECT_EQ(form->DocView.att.GetAttrLayerState(0x01), 3);
    EXPECT_NE(form->RepBmp, before);

    // A hidden group hides its layers whatever their boxes say.
    panel.GroupItem(0)->setCheckState(0, Qt::Unchecked);
    // Every layer of group 0 is hidden, including those whose boxes are still ticked.
    for (int l = 0; l < kLayersPerGroup; ++l)
        EXPECT_EQ(form->DocView.att.GetAttrLayerState(l), 3) << l;

    panel.ShowAllButton->click();
    EXPECT_EQ(HiddenLayers(form->DocView.att), 0);
    EXPECT_EQ(form->DocView.att.GetAttrLayerState(0x0A), 2); // still grey, as the file says

    // Restoring the file's states must give each layer its state back and a picture equal, pixel
    // for pixel, to the one before any change.
    panel.FileStatesButton->click();
    form->FinishRender();
    for (int i = 0; i < kLayerCount; ++i)
        ASSERT_EQ(form->DocView.att.GetAttrLayerState(i), fileStates.GetAttrLayerState(i)) << i;
    EXPECT_EQ(form->RepBmp, before);
}

TEST_F(ViewToolsTest, SearchListsTheHitsAndShowsTheChosenOne) {
    auto form = OpenSample("floor_plan.jww");
    TSearchPanel& search = *form->Search;
    form->Actions->Search->trigger();
    EXPECT_TRUE(search.isVisible());

    // As displayed: the file name a text variable shows.
    search.PatternEdit->setText(QStringLiteral("FLOOR_PLAN.JWW"));
    search.Search();
    ASSERT_EQ(search.HitList->count(), 1);
    EXPECT_EQ(search.HitAt(0)->stored, QStringLiteral("%f"));

    search.PatternEdit->setText(QStringLiteral("X1"));
    search.Search();
    ASSERT_EQ(search.HitList->count(), 1);
    const TDrawingItem hit = *search.HitAt(0);
    const double scaleBefore = form->DocView.view.ViewScale;
    // Choosing the hit zooms in, so the scale grows, with the hit's first point inside the view
    // and a highlight of four points drawn.
    search.HitList->setCurrentRow(0);
    form->FinishRender();
    const TViewState& view = form->DocView.view;
    EXPECT_GT(view.ViewScale, scaleBefore);
    EXPECT_TRUE(hit.x1 > view.ViewX1 && hit.x1 < view.ViewX2 && hit.y1 > view.ViewY1 &&
                hit.y1 < view.ViewY2);
    EXPECT_EQ(form->Overlay.highlight.size(), 4);

    search.RegexBox->setChecked(true);
    // An unclosed group is no valid regular expression, so the search gives no hits and the
    // summary says it could not search.
    search.PatternEdit->setText(QStringLiteral("(unclosed"));
    search.Search();
    EXPECT_EQ(search.HitList->count(), 0);
    EXPECT_TRUE(search.Summary->text().startsWith(QStringLiteral("検索できません")));
}

// A line's ends snap; the distance comes in real size (the group's scale 50) and on paper.
TEST_F(ViewToolsTest, MeasuringSnapsToEndsAndReportsRealSize) {
    auto form = OpenSample("floor_plan.jww");
    const std::vector<TDrawingItem>& items = form->Items();
    // The first plain line outside any block, on a layer in state 1 and longer than 50 drawing
    // units, so that its two ends are far apart on screen.
    const auto line = std::find_if(items.begin(), items.end(), [&](const TDrawingItem& i) {
        return i.kind == TItemKind::Line && i.blockName.isEmpty() &&
               form->DocView.att.GetAttrLayerState(i.layer) == 1 &&
               std::hypot(i.x2 - i.x1, i.y2 - i.y1) > 50;
    });
    ASSERT_NE(line, items.end());
    form->Actions->Measure->trigger();
    EXPECT_EQ(form->MeasureLabel->text(), QStringLiteral("[測定] 1点目をクリック"));

    const TViewState& view = form->DocView.view;
    const QPointF off(3, -2); // a few pixels beside the end: it snaps
    MoveTo(*form, Pixel(view, line->x1, line->y1) + off);
    // Hovering already snaps, before any click.
    EXPECT_TRUE(form->Overlay.hoverSnapped);
    Click(*form, Pixel(view, line->x1, line->y1) + off);
    Click(*form, Pixel(view, line->x2, line->y2) + off);
    const std::optional<TMeasurement> m = form->Measure.Result();
    ASSERT_TRUE(m);
    // The drawing length is the paper distance; the real distance is it times the group's scale of
    // 50, with a looser tolerance for the larger number.
    const double paper = std::hypot(line->x2 - line->x1, line->y2 - line->y1);
    EXPECT_NEAR(m->paper, paper, 1e-9);
    EXPECT_NEAR(m->real, paper * 50, 1e-6);
    EXPECT_TRUE(form->MeasureLabel->text().startsWith(QStringLiteral("距離 ")));

    // Escape ends the tool.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape goes to the window, not the panel, and both unchecks the tool and clears its label.
    QApplication::sendEvent(form.get(), &esc);
    EXPECT_FALSE(form->Actions->Measure->isChecked());
    EXPECT_TRUE(form->MeasureLabel->text().isEmpty());
}

TEST_F(ViewToolsTest, ClickShowsThePropertiesOfTheEntity) {
    auto form = OpenSample("floor_plan.jww");
    const std::vector<TDrawingItem>& items = form->Items();
    const auto label = std::find_if(items.begin(), items.end(), [](const TDrawingItem& i) {
        return i.hasText && i.stored == QStringLiteral("X1");
    });
    ASSERT_NE(label, items.end());
    // Zoomed in, so that the text's box is well apart from its neighbours.
    form->ShowItem(*label);
    form->FinishRender();
    const double midX = (label->x1 + label->x2) / 2;
    // Clicks the middle of the text's width at half its height above y1, inside its box.
    Click(*form, Pixel(form->DocView.view, midX, label->y1 + label->height / 2));

    QTableWidget& table = *form->Properties->Table;
    QStringList rows;
    for (int r = 0; r < table.rowCount(); ++r)
        rows << table.item(r, 0)->text() + "=" + table.item(r, 1)->text();
    EXPECT_TRUE(rows.contains(QStringLiteral("種類=文字"))) << qPrintable(rows.join(", "));
    EXPECT_TRUE(rows.contains(QStringLiteral("文字=X1")));
    EXPECT_TRUE(rows.contains(QStringLiteral("レイヤグループ=[0] 平面図")));
    EXPECT_TRUE(form->Properties->isVisible());

    // Far from everything: nothing is shown.
    Click(*form, {2, 2});
    EXPECT_EQ(table.rowCount(), 0);
}

TEST(InterfaceLanguage, FollowsTheSettingThenTheSystem) {
    const struct {
        const char* setting;
        QLocale system;
        const char* language;
    } rows[] = {
        {"", QLocale(QLocale::Japanese), "ja"},  {"", QLocale(QLocale::English), "en"},
        {"", QLocale(QLocale::German), "en"},    {"", QLocale::c(), "ja"},
        {"ja", QLocale(QLocale::English), "ja"}, {"en", QLocale(QLocale::Japanese), "en"},
    };
    // Traced: an empty setting follows the system, Japanese gives ja and English or German gives
    // en, while the C locale gives ja. A setting of its own wins over the system.
    for (const auto& row : rows)
        EXPECT_EQ(UiLanguageFor(row.setting, row.system), row.language)
            << row.setting << ' ' << qPrintable(row.system.name());
}

// The English translation is built in, and Qt's own texts follow the language too.
TEST_F(ViewToolsTest, TranslationsLoadForTheWindowAndQtsDialogs) {
    const auto removeTranslators = [] {
        // Deletes the translators InstallUiLanguage left as children of the application, so the
        // next language and later tests start with none.
        qDeleteAll(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
    };
    ASSERT_TRUE(InstallUiLanguage(*qApp, QStringLiteral("en")));
    {
        auto form = MakeForm();
        const QList<QAction*> menus = form->menuBar()->actions();
        ASSERT_EQ(menus.size(), 3);
        EXPECT_EQ(menus[0]->text(), QStringLiteral("&File"));
        EXPECT_EQ(menus[1]->text(), QStringLiteral("&View"));
        EXPECT_EQ(form->Layers->ShowAllButton->text(), QStringLiteral("Show all"));
    }
    removeTranslators();

    ASSERT_TRUE(InstallUiLanguage(*qApp, QStringLiteral("ja")));
    // The Japanese word for Qt's own Cancel shows that Qt's translations were loaded as well as
    // the program's.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
              QStringLiteral("キャンセル"));
    EXPECT_EQ(MakeForm()->Actions->ViewMenu->title(), QStringLiteral("表示(&V)"));
    removeTranslators();
}

} // namespace
