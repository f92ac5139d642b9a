// Renders drawn in bands on several threads: the pixels of the render in one piece, two renders
// on two threads at once that each keep to their own view, and a cancelled render that stops.

#include "render/render_session.h"

#include "../graphics/recording_canvas.h"
#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"
#include "graphics/view_state.h"
#include "render/jww_document.h"

#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <thread>

namespace {

const char* const kSamples[] = {"floor_plan.jww", "desk_set.jws", "old_house.jwc", "wc_symbol.jwk"};

QString SamplePath(const char* file) {
    return QStringLiteral(RUROZU_EXAMPLES_DIR "/") + QLatin1String(file);
}

// A band sees the whole view, and its painter paints on the whole image, only kept to the band's
// rows: Qt lays every primitive out as in one piece, so the images are to be equal, without any
// tolerance. (A painter over the band's rows alone cut lines at the band edges first and laid
// their pixels out from there: up to 250 pixels differed per sample, off by up to 187.)
void ExpectSamePixels(const QImage& bands, const QImage& whole) {
    ASSERT_EQ(bands.size(), whole.size());
    ASSERT_EQ(bands.format(), whole.format());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            if (bands.pixel(x, y) != whole.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    EXPECT_EQ(differing, 0) << "the first at " << first.x() << "," << first.y();
}

// The samples fitted into a panel and zoomed into it four times, so that lines, arcs, solids
// and texts cross the band edges; an odd height gives bands of different heights.
TEST(BandRenderTest, AnyNumberOfThreadsDrawsTheImageOfOne) {
    for (const char* sample : kSamples) {
        SCOPED_TRACE(sample);
        const TJwFileUse use =
            UseJwFile(SamplePath(sample), [](const TJwDocument& doc, TDocumentView& v) {
                for (const double zoom : {1.0, 4.0}) {
                    SCOPED_TRACE(zoom);
                    v.view = TViewState::Fitted(643, 481, v.extents);
                    v.view.ViewZoomAt(300, 200, zoom);
                    const QImage whole = RenderDocument(doc, v, {.threads = 1});
                    ASSERT_FALSE(whole.isNull());
                    for (const int threads : {2, 3, 8}) {
                        SCOPED_TRACE(threads);
                        ExpectSamePixels(RenderDocument(doc, v, {.threads = threads}), whole);
                    }
                }
            });
        EXPECT_EQ(use.result, TOpenResult::Complete);
    }
}

// A line type's pattern runs on from one segment of a chain to the next. The chain starts in the
// top band and goes on into the bottom one: the band that shows only the later segments must lay
// them from where the earlier ones, which it leaves undrawn, left the pattern.
TEST(BandRenderTest, PatternsRunOnIntoBandsThatShowOnlyTheirEnd) {
    TgraAttribute att;
    att.SetDisplayMode(true);
    att.SetDefaultLtype();
    TViewState view;
    view.ViewW = 200;
    view.ViewH = 101;
    view.SetViewCentre(0, 0, 10);
    const double chain[][2] = {{-8, 4}, {-2, 4.26}, {1, -4.4}, {7, -4.14}};
    const auto draw = [&chain](TGraph2& g) {
        g.GLPenSet(0, 1, 2, 0);
        g.GLSetDT();
        for (int i = 1; i < 4; ++i)
            g.GLLineDT(0, 2, chain[i - 1][0], chain[i - 1][1], chain[i][0], chain[i][1]);
    };
    const QImage whole = RenderView(att, view, draw, {.threads = 1});
    ASSERT_FALSE(whole.isNull());
    ExpectSamePixels(RenderView(att, view, draw, {.threads = 2}), whole);
}

// Each thread opens, fits and draws its own drawing at its own size again and again while the
// other does the same: the view state, the attribute table, the scales and the point buffers of
// one never reach the other.
TEST(BandRenderTest, TwoRendersAtOnceKeepTheirOwnState) {
    struct Job {
        QString path;
        QSize size;
        QImage alone;
        bool same = true;
    };
    Job jobs[] = {{SamplePath("floor_plan.jww"), QSize(400, 300), {}},
                  {SamplePath("old_house.jwc"), QSize(300, 410), {}}};
    for (Job& job : jobs)
        job.alone = RenderJwFile(job.path, job.size, {.threads = 2}).image;
    const auto run = [](Job& job) {
        for (int i = 0; i < 4; ++i)
            job.same =
                job.same && RenderJwFile(job.path, job.size, {.threads = 2}).image == job.alone;
    };
    std::thread other(run, std::ref(jobs[1]));
    run(jobs[0]);
    other.join();
    for (const Job& job : jobs) {
        EXPECT_FALSE(job.alone.isNull());
        EXPECT_TRUE(job.same) << qPrintable(job.path);
    }
}

// A render cancelled before it starts draws nothing past the clear and gives no image; the loop
// stops on its own surface too.
TEST(BandRenderTest, ACancelledRenderStopsAndGivesNoImage) {
    TDocumentView v;
    TJwwDocument doc{QString()};
    ASSERT_EQ(OpenJwView(doc, SamplePath("floor_plan.jww"), QSize(200, 150), v),
              TOpenResult::Complete);
    std::atomic<bool> cancel = true;
    std::atomic<int> draws = 0;
    const QImage image = RenderView(v.att, v.view,
                                    [&](TGraph2& g) {
                                        ++draws;
                                        doc.GLDrawALL(g, v.refVars);
                                    },
                                    {.threads = 2, .cancel = &cancel});
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(draws, 2); // each band was started, and each stopped

    RecordingCanvas canvas;
    TGraph2 g(&canvas, &v.att, v.view);
    g.CancelFlag = &cancel;
    doc.GLDrawALL(g, v.refVars);
    EXPECT_TRUE(canvas.calls.empty());
    cancel = false;
    doc.GLDrawALL(g, v.refVars);
    EXPECT_FALSE(canvas.calls.empty());
}

} // namespace
