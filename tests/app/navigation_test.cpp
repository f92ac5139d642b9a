/*
 * Drives the window's view commands with real Qt mouse, wheel and key events, and checks the
 * resulting view, status labels, rubber band, preview image and render count. Each test starts
 * from a shown 640 x 480 window at scale 2 centred on the origin, so one pixel is half a drawing
 * unit and the top-left pixel is drawing point (-W/4, H/4). Every event helper waits for the
 * render it starts, so checks read a settled view. fakes[2] is the jww document, whose GLDrawALL
 * entries count renders.
 */
#include "form_fixture.h"

#include "app/time_text.h"
#include "graphics/gra_attribute.h"
#include "graphics/view_state.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>

#include <functional>

namespace {

// Navigation driven by real Qt mouse, wheel and key events on the offscreen window.
class NavigationTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form = MakeForm();
        form->Input.mwheel2 = 2; // a step of 2 keeps the figures below exact
        form->resize(640, 480);
        form->show();
        QApplication::processEvents();
        // W and H are the panel's size after layout, and every expected figure below is built from
        // them.
        W = form->Panel1->width();
        H = form->Panel1->height();
        View().ViewW = W;
        View().ViewH = H;
        View().SetViewCentre(0, 0, 2);
    }

    TViewState& View() { return form->DocView.view; }
    const TViewState& View() const { return form->DocView.view; }
    TExtents& Extents() { return form->DocView.extents; }

    void Mouse(QEvent::Type type, Qt::MouseButton button, QPointF pos,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // held keeps the buttons down so far, because a Qt mouse event carries the whole button
        // state besides the button that changed. A move reports no changed button.
        if (type == QEvent::MouseButtonPress) held |= button;
        if (type == QEvent::MouseButtonRelease) held &= ~button;
        const QPointF global = form->Panel1->mapToGlobal(pos);
        QMouseEvent e(type, pos, global, type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      mods);
        QApplication::sendEvent(form->Panel1, &e);
        form->FinishRender(); // as a user who waits for the drawing
    }

    void Drag(Qt::MouseButton button, QPointF from, QPointF to) {
        Mouse(QEvent::MouseButtonPress, button, from);
        Mouse(QEvent::MouseMove, button, (from + to) / 2);
        Mouse(QEvent::MouseMove, button, to);
        Mouse(QEvent::MouseButtonRelease, button, to);
    }

    void Wheel(QPointF pos, int delta) {
        QWheelEvent e(pos, form->Panel1->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->Panel1, &e);
        form->FinishRender();
    }

    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(form.get(), &e);
        form->FinishRender();
    }

    double CentreX() const { return (View().ViewX1 + View().ViewX2) / 2; }
    double CentreY() const { return (View().ViewY1 + View().ViewY2) / 2; }
    // A cancelled render logs an extra line under another name, which is not counted here.
    int Renders() const { return int(std::count(log.begin(), log.end(), "jww.GLDrawALL")); }

    std::unique_ptr<TestForm> form;
    Qt::MouseButtons held;
    double W = 0, H = 0;
};

TEST_F(NavigationTest, RightClickCentresOnTheClickedPoint) {
    // Press and release 3 and 4 pixels apart still count as a click. At scale 2, pixel 100 is 50
    // units right of ViewX1, so the centre becomes -W/4 + 50; pixel 50 is 25 units below ViewY2.
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, {100, 50});
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton, {103, 54});
    EXPECT_EQ(View().ViewScale, 2);
    EXPECT_DOUBLE_EQ(CentreX(), -W / 4 + 50);
    EXPECT_DOUBLE_EQ(CentreY(), H / 4 - 25);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("[画面移動]"));
    EXPECT_EQ(form->Input.MouseBtnState, 0);
}

TEST_F(NavigationTest, RightDragDirectionsChooseTheCommand) {
    const double x0 = View().ViewX1, y0 = View().ViewY2; // drawing point of the top-left pixel
    // Lower right: exactly the dragged rectangle.
    Drag(Qt::RightButton, {100, 100}, {300, 200});
    // The 200 x 100 pixel rectangle is 100 x 50 units at scale 2 and must fill the panel along its
    // tighter side. Its centre pixel (200, 150) is 100 units right of and 75 below the top-left
    // point.
    EXPECT_DOUBLE_EQ(View().ViewScale, std::min(W / 100, H / 50));
    EXPECT_DOUBLE_EQ(CentreX(), x0 + 100);
    EXPECT_DOUBLE_EQ(CentreY(), y0 - 75);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("[画面拡大]"));
    EXPECT_FALSE(form->Selection1->isVisible());

    // Upper left: half the scale around the rectangle's centre.
    const double s = View().ViewScale;
    // Read before the drag: the rectangle from (200, 200) to (100, 50) has centre pixel (150,
    // 125), which becomes the centre at half the scale.
    const double cx = View().ViewPixelToX(150), cy = View().ViewPixelToY(125);
    Drag(Qt::RightButton, {200, 200}, {100, 50});
    EXPECT_DOUBLE_EQ(View().ViewScale, s / 2);
    EXPECT_NEAR(CentreX(), cx, 1e-9);
    EXPECT_NEAR(CentreY(), cy, 1e-9);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("[画面縮小]"));

    // Upper right: the whole drawing.
    Extents() = {-100, -100, 300, 100};
    Drag(Qt::RightButton, {100, 200}, {300, 100});
    // The 400 x 200 extents are fitted with a 0.9 margin and centred on their middle x of 100.
    EXPECT_DOUBLE_EQ(View().ViewScale, std::min(W / 400, H / 200) * 0.9);
    EXPECT_DOUBLE_EQ(CentreX(), 100);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("[全体表示]"));
}

TEST_F(NavigationTest, RightDragToLowerLeftShowsThePaper) {
    form->JwFileOpen(MakeFile("a3.jww"));
    form->FinishRender();
    fakes[2]->hasPaper = true;
    // An A3 sheet of 420 x 297 centred on the origin. The drag must fit it with a 1.05 margin
    // along the tighter side.
    const double paper[4] = {-210, -148.5, 210, 148.5};
    std::copy(paper, paper + 4, fakes[2]->paper);
    Drag(Qt::RightButton, {300, 100}, {100, 200});
    EXPECT_DOUBLE_EQ(View().ViewScale, std::min(W / (1.05 * 420), H / (1.05 * 297)));
    EXPECT_NEAR(CentreX(), 0, 1e-9);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("[用紙範囲表示]"));
}

TEST_F(NavigationTest, RubberBandFollowsARightDrag) {
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, {100, 100});
    Mouse(QEvent::MouseMove, Qt::RightButton, {50, 60});
    EXPECT_TRUE(form->Selection1->isVisible());
    // Dragging up and left still gives a normalised band from (50, 60), 50 wide and 40 high.
    EXPECT_EQ(form->Selection1->geometry(), QRect(50, 60, 50, 40));
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton, {50, 60});
    EXPECT_FALSE(form->Selection1->isVisible());
}

TEST_F(NavigationTest, LeftDragPansWithALivePreviewOnWhite) {
    form->JwFileOpen(MakeFile("plan.jww"));
    form->FinishRender();
    form->DocView.att.SetBackColor(1);
    View().SetViewCentre(0, 0, 2);
    form->dispDraw();
    form->FinishRender();
    const int rendersBefore = Renders();
    const double x1 = View().ViewX1, y2 = View().ViewY2;

    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, {100, 100});
    // A move with the left button held shifts the last image instead of rendering. After 50, 20
    // pixels, the uncovered corner is white and the old black image lies under the cursor.
    Mouse(QEvent::MouseMove, Qt::LeftButton, {150, 120});
    EXPECT_EQ(form->Label1->text(), QStringLiteral("[ドラッグ移動]"));
    EXPECT_EQ(form->im.pixelColor(10, 10), QColor(Qt::white));   // uncovered: white
    EXPECT_EQ(form->im.pixelColor(100, 100), QColor(Qt::black)); // the shifted snapshot
    EXPECT_EQ(Renders(), rendersBefore);

    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {150, 120});
    // 50 and 20 pixels at scale 2 are 25 and 10 units. The view moves opposite the drag on x and,
    // with y growing upwards, up on y. One render follows the release and the shifted copy is
    // dropped.
    EXPECT_DOUBLE_EQ(View().ViewX1, x1 - 25);
    EXPECT_DOUBLE_EQ(View().ViewY2, y2 + 10);
    EXPECT_EQ(Renders(), rendersBefore + 1);
    EXPECT_TRUE(form->WrkBmp.isNull());
}

// While a view command's render runs, the panel shows the last finished image where the new
// view puts it: scaled by a zoom, moved by a pan. A newer command cancels the older, and only
// its own render is shown.
TEST_F(NavigationTest, TheLastImageStandsInUntilTheNewOneIsReady) {
    form->JwFileOpen(MakeFile("plan.jww"));
    form->FinishRender(); // the attribute table changes only while no render reads it
    form->DocView.att.SetBackColor(1);
    View().SetViewCentre(0, 0, 2);
    form->dispDraw();
    form->FinishRender();
    form->Panel1Paint();
    EXPECT_EQ(form->im.pixelColor(2, 2), QColor(Qt::black));

    View().SetViewCentre(0, 0, 1); // half the scale: the black image shrinks to the middle
    form->dispDraw();
    form->Panel1Paint();
    EXPECT_EQ(form->im.pixelColor(2, 2), QColor(Qt::white));
    // At half the scale, the unfinished render leaves the old image covering the middle half, W/4
    // to 3W/4 on both axes, with white around it.
    EXPECT_EQ(form->im.pixelColor(W / 4 + 2, H / 4 + 2), QColor(Qt::black));
    EXPECT_EQ(form->im.pixelColor(W * 3 / 4 - 2, H * 3 / 4 - 2), QColor(Qt::black));
    EXPECT_EQ(form->im.pixelColor(W * 3 / 4 + 2, H / 2), QColor(Qt::white));

    form->dispMove(W / 4, 0); // and a pan before that render is shown: the middle goes left
    form->Panel1Paint();
    // dispMove by W/4 shifts that middle half to span 0 to W/2.
    EXPECT_EQ(form->im.pixelColor(2, H / 2), QColor(Qt::black));
    EXPECT_EQ(form->im.pixelColor(W / 2 - 2, H / 2), QColor(Qt::black));
    EXPECT_EQ(form->im.pixelColor(W / 2 + 2, H / 2), QColor(Qt::white));

    form->FinishRender();
    form->Panel1Paint();
    for (const QPoint p : {QPoint(2, 2), QPoint(int(W) - 3, int(H) - 3)})
        EXPECT_EQ(form->im.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    EXPECT_TRUE(form->Label2->text().startsWith(QStringLiteral("描画完了：")))
        << qPrintable(form->Label2->text());
}

// A render that would run for long is cancelled, and waited for, before the documents change
// for the next file and before the window closes.
TEST_F(NavigationTest, OpeningOrClosingStopsTheRunningRenderFirst) {
    // The render thread also writes the log, so clearing it takes the same lock.
    const auto clearLog = [this] {
        const std::lock_guard lock(LogMutex());
        log.clear();
    };
    const auto startLongRender = [&](const std::function<void()>& start) {
        form->FinishRender();
        clearLog();
        // GLDrawALL copies drawsUntilCancelled on entry. Resetting it once the render has begun
        // leaves that render running until cancelled, while later renders end at once.
        fakes[2]->drawsUntilCancelled = true;
        start();
        WaitUntilLogged("jww.GLDrawALL");
        fakes[2]->drawsUntilCancelled = false;
        clearLog();
    };
    const auto expectStoppedBeforeFreed = [this] {
        // at gives a call's index, or the log's size when the call is absent, so the second check
        // requires DataFree to be present.
        const auto at = [this](const char* call) {
            return std::find(log.begin(), log.end(), call) - log.begin();
        };
        EXPECT_LT(at("jww.GLDrawALL cancelled"), at("jww.DataFree"));
        EXPECT_LT(at("jww.DataFree"), std::ssize(log));
    };
    startLongRender([this] { form->JwFileOpen(MakeFile("big.jww")); });
    form->JwFileOpen(MakeFile("next.jww"));
    form->FinishRender();
    expectStoppedBeforeFreed();
    // The cancelled render logs under another name, so the one counted render is next.jww's.
    EXPECT_EQ(Renders(), 1); // the next file's

    startLongRender([this] { form->dispDraw(); });
    // The running dispDraw ends only when cancelled, so close must cancel it before freeing the
    // documents.
    form->close();
    expectStoppedBeforeFreed();
}

TEST_F(NavigationTest, WheelZoomsAboutTheCursor) {
    const QPointF at(200, 100);
    const double x = View().ViewPixelToX(at.x()), y = View().ViewPixelToY(at.y());
    // One 120 notch multiplies the scale by mwheel2, from 2 to 4. Two notches back bring it to 1,
    // and the drawing point under the cursor stays fixed throughout.
    Wheel(at, 120);
    EXPECT_DOUBLE_EQ(View().ViewScale, 4);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("[ホイール拡大]"));
    Wheel(at, -120);
    Wheel(at, -120);
    EXPECT_DOUBLE_EQ(View().ViewScale, 1);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("[ホイール縮小]"));
    EXPECT_NEAR(View().ViewPixelToX(at.x()), x, 1e-9);
    EXPECT_NEAR(View().ViewPixelToY(at.y()), y, 1e-9);
}

TEST_F(NavigationTest, HighResolutionWheelStepsAddUp) {
    // Deltas of 40 add up: two make 80, short of a notch, so the scale stays 2. The third reaches
    // 120 and doubles it.
    Wheel({10, 10}, 40);
    Wheel({10, 10}, 40);
    EXPECT_EQ(View().ViewScale, 2);
    Wheel({10, 10}, 40);
    EXPECT_EQ(View().ViewScale, 4);
}

TEST_F(NavigationTest, PageKeysZoomAboutTheMouse) {
    // The keys zoom about the last mouse position, so a move sets it first. PageUp halves the
    // scale and PageDown doubles it.
    Mouse(QEvent::MouseMove, Qt::NoButton, {50, 40});
    const double x = View().ViewPixelToX(50), y = View().ViewPixelToY(40);
    Key(Qt::Key_PageUp);
    EXPECT_DOUBLE_EQ(View().ViewScale, 1);
    EXPECT_NEAR(View().ViewPixelToX(50), x, 1e-9);
    EXPECT_NEAR(View().ViewPixelToY(40), y, 1e-9);
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageDown);
    EXPECT_DOUBLE_EQ(View().ViewScale, 4);
}

TEST_F(NavigationTest, HomeFitsAndEndCentresTheDrawing) {
    Extents() = {0, 0, 100, 50};
    // End centres the 100 x 50 extents on (50, 25) and keeps scale 2. Home fits them with the same
    // 0.9 margin as the whole-drawing drag.
    Key(Qt::Key_End);
    EXPECT_EQ(View().ViewScale, 2);
    EXPECT_DOUBLE_EQ(CentreX(), 50);
    EXPECT_DOUBLE_EQ(CentreY(), 25);
    Key(Qt::Key_Home);
    EXPECT_DOUBLE_EQ(View().ViewScale, std::min(W / 100, H / 50) * 0.9);
}

TEST_F(NavigationTest, ArrowsMoveByHalfTheWindowOrATenthWithShift) {
    struct Row {
        int key;
        Qt::KeyboardModifiers mods;
        double dx, dy; // in window widths and heights
    };
    const Row rows[] = {
        {Qt::Key_Left, Qt::NoModifier, -0.5, 0},    {Qt::Key_Right, Qt::NoModifier, 0.5, 0},
        {Qt::Key_Up, Qt::NoModifier, 0, 0.5},       {Qt::Key_Down, Qt::NoModifier, 0, -0.5},
        {Qt::Key_Left, Qt::ShiftModifier, -0.1, 0}, {Qt::Key_Down, Qt::ShiftModifier, 0, -0.1},
    };
    for (const Row& r : rows) {
        const double x = CentreX(), y = CentreY();
        Key(r.key, r.mods);
        // Steps are fractions of the panel in pixels, turned into drawing units by dividing by the
        // scale. Up moves the centre towards larger y.
        EXPECT_NEAR(CentreX() - x, r.dx * W / View().ViewScale, 1e-9) << r.key;
        EXPECT_NEAR(CentreY() - y, r.dy * H / View().ViewScale, 1e-9) << r.key;
        EXPECT_EQ(View().ViewScale, 2);
    }
}

// The cursor in real size: paper millimetres times the scale of the group drawn in.
TEST_F(NavigationTest, StatusBarShowsTheCursorAndTheRenderTime) {
    // 25 and 7 pixels from the centre are 12.5 and -3.5 units at scale 2. Once the group's scale
    // is 1/50, the same point reads 50 times larger.
    Mouse(QEvent::MouseMove, Qt::NoButton, {W / 2 + 25, H / 2 + 7});
    EXPECT_EQ(form->Label2->text(), QStringLiteral("X:12.5，Y:-3.5 mm（縮尺 1/1）"));
    form->DocView.att.SetAttrLayer(0, 1, 1.0 / 50);
    Mouse(QEvent::MouseMove, Qt::NoButton, {W / 2 + 25, H / 2 + 7});
    EXPECT_EQ(form->Label2->text(), QStringLiteral("X:625，Y:-175 mm（縮尺 1/50）"));
    form->dispDraw();
    form->FinishRender();
    EXPECT_TRUE(form->Label2->text().startsWith(QStringLiteral("描画完了：")));
}

TEST_F(NavigationTest, ResizeKeepsTheTopLeftPointWithoutRendering) {
    form->JwFileOpen(MakeFile("plan.jww"));
    form->FinishRender();
    const int renders = Renders();
    const double x1 = View().ViewX1, y2 = View().ViewY2, s = View().ViewScale;
    // Resizing keeps ViewX1, ViewY2 and the scale. ViewX2 widens to the new panel width divided by
    // the scale, and no render is started.
    form->resize(800, 600);
    QApplication::processEvents();
    form->Panel1->repaint();
    EXPECT_EQ(View().ViewX1, x1);
    EXPECT_EQ(View().ViewY2, y2);
    EXPECT_EQ(View().ViewScale, s);
    EXPECT_EQ(View().ViewW, form->Panel1->width());
    EXPECT_DOUBLE_EQ(View().ViewX2 - View().ViewX1, View().ViewW / s);
    EXPECT_EQ(Renders(), renders);
}

TEST(DurationText, FollowsTheLocaleWithoutClockMarkers) {
    // US English gives one-digit hours, the C locale two digits, and Japanese writes hour, minute
    // and second markers. 3723000 ms is 1 h 2 min 3 s.
    EXPECT_EQ(DurationText(1000, QLocale(QLocale::English, QLocale::UnitedStates)), "0:00:01");
    EXPECT_EQ(DurationText(3723000, QLocale(QLocale::English, QLocale::UnitedStates)), "1:02:03");
    EXPECT_EQ(DurationText(1000, QLocale::c()), "00:00:01");
    EXPECT_EQ(DurationText(61000, QLocale(QLocale::Japanese, QLocale::Japan)),
              QStringLiteral("0時01分01秒"));
}

} // namespace
