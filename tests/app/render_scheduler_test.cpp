#include "app/render_scheduler.h"
#include "form_fixture.h"

#include "graphics/gra_attribute.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Waits until log holds n entries of call.
void WaitForCalls(const CallLog& log, const std::string& call, long n = 1) {
    for (;;) {
        {
            const std::lock_guard lock(LogMutex());
            if (std::count(log.begin(), log.end(), call) >= n) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class RenderSchedulerTest : public ::testing::Test {
protected:
    // A panel of 40 x 30 pixels at scale s around the origin.
    static TViewState View(double s) {
        TViewState v;
        v.ViewW = 40;
        v.ViewH = 30;
        v.SetViewCentre(0, 0, s);
        return v;
    }
    TRenderRequest Request(double s) { return {&doc, &att, View(s), {}, 1}; }
    std::vector<double> DrawnScales() const {
        std::vector<double> scales;
        for (const TViewState& v : doc.DrawnViews())
            scales.push_back(v.ViewScale);
        return scales;
    }
    // Finishes the latest render and delivers whatever the render thread has posted.
    void Settle() {
        scheduler.Finish();
        QCoreApplication::processEvents();
    }

    CallLog log;
    FakeDocument doc{"doc", log};
    TgraAttribute att;
    std::vector<TRenderResult> shown;
    // Last, so that it stops its render before the document goes.
    TRenderScheduler scheduler{[this](const TRenderResult& r) { shown.push_back(r); }};
};

TEST_F(RenderSchedulerTest, ANewerRequestCancelsTheRenderInProgressAndOnlyItIsShown) {
    doc.drawsUntilCancelled = true;
    scheduler.Start(Request(1));
    WaitForCalls(log, "doc.GLDrawALL");
    doc.drawsUntilCancelled = false;
    scheduler.Start(Request(3));
    Settle();
    EXPECT_EQ(log, CallLog({"doc.GLDrawALL", "doc.GLDrawALL cancelled", "doc.GLDrawALL"}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].view.ViewScale, 3);
    EXPECT_EQ(shown[0].image.size(), QSize(40, 30));
}

// Renders run one after the other: one overtaken before its turn is never drawn.
TEST_F(RenderSchedulerTest, ARequestOvertakenWhileWaitingIsNeverDrawn) {
    doc.held = true;
    scheduler.Start(Request(1));
    WaitForCalls(log, "doc.GLDrawALL");
    scheduler.Start(Request(2));
    scheduler.Start(Request(3));
    doc.held = false;
    Settle();
    EXPECT_EQ(DrawnScales(), std::vector<double>({1, 3}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].view.ViewScale, 3);
}

TEST_F(RenderSchedulerTest, NothingIsShownOfAStoppedRenderOrOfAViewWithoutPixels) {
    scheduler.Start(Request(1));
    scheduler.Stop(); // finished or not by now, it is not shown
    Settle();
    EXPECT_TRUE(shown.empty());

    TRenderRequest empty = Request(1);
    empty.view.ViewW = 0;
    scheduler.Start(empty);
    Settle();
    EXPECT_TRUE(shown.empty());
}

using WindowRenderTest = FormTest;

// The window hands each render a copy of its view, so the GUI thread may go on changing it
// while an older render still holds the render thread.
TEST_F(WindowRenderTest, ARenderDrawsTheViewOfItsCommandWhateverTheViewBecomesMeanwhile) {
    auto form = MakeForm();
    form->JwFileOpen(MakeFile("plan.jww"));
    form->FinishRender();
    FakeDocument& doc = *fakes[2];
    const size_t before = doc.DrawnViews().size();

    doc.held = true;
    form->dispDraw();
    WaitForCalls(log, "jww.GLDrawALL", 2);
    TViewState& view = form->DocView.view;
    view.SetViewCentre(10, 20, 3);
    form->dispDraw(); // waits for the held render
    const TViewState asked = view;
    view.SetViewCentre(-50, 70, 8);
    view.ViewW /= 2;
    doc.held = false;
    form->FinishRender();

    const std::vector<TViewState> drawn = doc.DrawnViews();
    ASSERT_EQ(drawn.size(), before + 2);
    const TViewState& last = drawn.back();
    EXPECT_EQ(last.ViewScale, 3);
    EXPECT_EQ(last.ViewW, asked.ViewW);
    EXPECT_DOUBLE_EQ((last.ViewX1 + last.ViewX2) / 2, 10);
    EXPECT_DOUBLE_EQ((last.ViewY1 + last.ViewY2) / 2, 20);
    EXPECT_EQ(form->RepBmp.width(), int(asked.ViewW));
    EXPECT_TRUE(form->Label2->text().startsWith(QStringLiteral("描画完了：")));
}

} // namespace
