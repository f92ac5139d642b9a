/*
 * Tests window placement: FirstRunGeometry for a window with no saved settings, and
 * BroughtOnScreen for a saved rectangle checked against the current screens. The fixture's window
 * is also built with and without a settings file to see both used.
 */
#include "app/window_placement.h"
#include "form_fixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, FirstRunTakesTwoThirdsOfTheScreenCentred) {
    // Each side is two thirds of the screen, centred: 1920 x 1080 gives 1280 x 720 at (320, 180).
    // Below 800 x 600 that minimum is used, capped by the screen: 1366 x 738 gives 911 x 600 at
    // (227, 69), and 640 x 480 is filled. Offsets follow the screen's own origin, so the top-panel
    // case centres 699 in 1048 from y 32, giving 206.
    const struct {
        QRect available;
        QRect window;
    } cases[] = {
        {{0, 0, 1920, 1080}, {320, 180, 1280, 720}},
        {{0, 0, 3840, 2160}, {640, 360, 2560, 1440}},
        // Two thirds would be cramped: 800 x 600 where the screen holds it.
        {{0, 0, 1024, 768}, {112, 84, 800, 600}},
        {{0, 0, 1366, 738}, {227, 69, 911, 600}},
        {{0, 0, 640, 480}, {0, 0, 640, 480}},
        // A screen right of another, and one with a panel at the top.
        {{1920, 0, 1920, 1080}, {2240, 180, 1280, 720}},
        {{0, 32, 1920, 1048}, {320, 206, 1280, 699}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.available.x() << "," << c.available.y() << " "
                                        << c.available.width() << "x" << c.available.height());
        const QRect got = FirstRunGeometry(c.available);
        EXPECT_EQ(got, c.window);
        // Whatever the size, the result must fit inside the available area.
        EXPECT_TRUE(c.available.contains(got));
    }
}

TEST(WindowPlacement, APlacementOffEveryScreenComesBackToThePrimary) {
    const QRect primary(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    const QList<QRect> both = {primary, right};
    // A saved rectangle that still meets a screen is kept, even partly off it. One that meets
    // none, or only a 10-pixel sliver, is centred on the primary, e.g. 800 x 600 at (560, 240).
    // One larger than the primary is cut to the primary.
    const struct {
        const char* what;
        QRect saved;
        QList<QRect> screens;
        QRect placed;
    } cases[] = {
        {"on the primary", {100, 100, 800, 600}, both, {100, 100, 800, 600}},
        {"on the second screen", {2000, 50, 800, 600}, both, {2000, 50, 800, 600}},
        {"half over the edge", {1500, -200, 800, 600}, both, {1500, -200, 800, 600}},
        {"second screen removed", {2000, 50, 800, 600}, {primary}, {560, 240, 800, 600}},
        {"far off", {-5000, -5000, 640, 480}, both, {640, 300, 640, 480}},
        {"a sliver left", {1910, 500, 800, 600}, {primary}, {560, 240, 800, 600}},
        {"larger than the primary", {2000, 0, 2560, 1400}, {primary}, {0, 0, 1920, 1080}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BroughtOnScreen(c.saved, c.screens, primary), c.placed);
    }
}

using FirstRunTest = FormTest;

TEST_F(FirstRunTest, WithoutSettingsTheWindowTakesTheFirstRunPlacement) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    auto form = MakeForm();
    EXPECT_EQ(QRect(form->pos(), form->size()), FirstRunGeometry(available));
    // Moved and resized before closing, so the second form can only get 30, 40, 500 x 400 from the
    // settings that close wrote.
    form->move(30, 40);
    form->resize(500, 400);
    form->close();

    // Afterwards the saved placement, as it was left.
    form = MakeForm();
    EXPECT_EQ(QRect(form->pos(), form->size()), QRect(30, 40, 500, 400));
}

TEST_F(FirstRunTest, APlacementLeftOnARemovedMonitorIsBroughtBack) {
    {
        QSettings ini(paths.IniFile, QSettings::IniFormat);
        // An x of 9000 puts the saved window outside the available area. The saved size is kept
        // while the position is brought back inside.
        ini.setValue("Form/F1_X", 9000);
        ini.setValue("Form/F1_Y", 100);
        ini.setValue("Form/F1_W", 400);
        ini.setValue("Form/F1_H", 300);
    }
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    auto form = MakeForm();
    EXPECT_EQ(form->size(), QSize(400, 300));
    EXPECT_TRUE(available.contains(QRect(form->pos(), form->size())));
}

} // namespace
