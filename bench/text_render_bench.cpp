// 100,000 texts drawn through TJwwRenderer::GLDrawMoji onto a QtCanvas at 1920 x 1080: once with
// the whole drawing in view, once zoomed in so far that only a few of them are. Zoomed in, the work
// left is deciding what not to draw, and that should cost a small part of drawing everything.

#include "common/text_box.h"
#include "graphics/gra_attribute.h"
#include "graphics/qt_canvas.h"
#include "graphics/tgraph2.h"
#include "graphics/view_state.h"
#include "jww/jww_data.h"
#include "render/jww_renderer.h"
#include "render/render_session.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr int kTexts = 100'000;
constexpr QSize kView(1920, 1080);
// As in render_bench: 800 x 450 mm fill the view at 2.16 pixels per millimetre.
constexpr double kWidth = 800, kHeight = 450;
constexpr double kFitScale = 2.16;
// 30 times closer: a view of 30 x 17 mm, about 0.14 % of the drawing.
constexpr double kZoomedScale = kFitScale * 30;

constexpr int kVerticalWriting = 0x20;

struct Random {
    std::mt19937 gen{20260102};
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(gen); }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(gen); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
};

const QString kJapanese = QStringLiteral(u"図面寸法配置計画平面立面断面詳細構造設備電気給排水"
                                         u"あいうえおかきくけこさしすせそたちつてとなにぬねの"
                                         u"アイウエオカキクケコ１２３４５６７８９０（）「」ー、。");
const QString kLatin =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-=./");

// Lengths as drawings have them: many short labels, some notes, a few long lines.
int Length(Random& r) {
    const int kind = r.Pick(0, 9);
    if (kind < 4) return r.Pick(1, 4);
    if (kind < 8) return r.Pick(5, 12);
    return r.Pick(13, 30);
}

QString Characters(Random& r, int n, bool japanese, bool latin) {
    QString s;
    for (int i = 0; i < n; ++i) {
        const bool jp = japanese && (!latin || r.Chance(0.5));
        const QString& pool = jp ? kJapanese : kLatin;
        s += pool[r.Pick(0, int(pool.size()) - 1)];
    }
    return s;
}

// As drawings have them: mostly horizontal in the sizes of the usual text types; some upright
// columns (vertical writing runs downwards); some at any angle.
TEntJwwMoji Text(Random& r) {
    TEntJwwMoji e;
    e.att.nPenColor = std::uint16_t(r.Pick(1, 9));
    e.att.nLayer = std::uint16_t(r.Pick(0, 15));
    const int mix = r.Pick(0, 2); // Japanese, Latin, both
    const bool vertical = mix == 0 && r.Chance(0.25);
    e.str = Characters(r, Length(r), mix != 1, mix != 0);
    // The sizes of the usual text types; a few texts of a free size.
    static constexpr double kSizes[] = {2, 2.5, 3, 3.5, 4, 5, 7};
    e.dSizeY = r.Chance(0.9) ? kSizes[r.Pick(0, 6)] : r.Uniform(2, 7);
    e.dSizeX = e.dSizeY;
    e.dKankaku = r.Chance(0.8) ? 0 : 0.5;
    const double rnd = r.Uniform(0, 1);
    e.nMojiShu = Cardinal(rnd < 0.05 ? 20000 : rnd < 0.1 ? 10000 : r.Pick(0, 10));
    e.strFontName = r.Chance(0.7)   ? QStringLiteral(u"ＭＳ ゴシック")
                    : r.Chance(0.6) ? QStringLiteral(u"ＭＳ 明朝")
                                    : QStringLiteral(u"ＭＳ Ｐゴシック");
    double deg = r.Chance(0.75) ? 0 : r.Chance(0.4) ? 90 : r.Uniform(0, 360);
    double length = SjisMojiWidth(e.str, e.dSizeX, e.dKankaku);
    if (vertical) {
        e.att.sFlg = kVerticalWriting;
        deg = -90;
        length = SjisMojiWidth(e.str, e.dSizeY, e.dKankaku);
    }
    const double a = deg * std::numbers::pi / 180;
    e.start_x = r.Uniform(0, kWidth);
    e.start_y = r.Uniform(0, kHeight);
    e.end_x = e.start_x + length * std::cos(a);
    e.end_y = e.start_y + length * std::sin(a);
    e.degKakudo = deg;
    return e;
}

TJwwData& TheDrawing() {
    static TJwwData doc;
    if (doc.EntMojiN == kTexts) return doc;
    Random r;
    doc.EntMoji.reserve(kTexts);
    for (int i = 0; i < kTexts; ++i)
        doc.EntMoji.append(Text(r));
    doc.EntMojiN = kTexts;
    return doc;
}

// All texts at one view scale, centred on the drawing; the canvas and the surface are set up
// outside the clock.
void DrawTexts(benchmark::State& state, double scale) {
    TJwwData& doc = TheDrawing();
    TgraAttribute att;
    SetStartupAttributes(att, 0);
    TViewState view;
    view.ViewW = kView.width();
    view.ViewH = kView.height();
    view.SetViewCentre(kWidth / 2, kHeight / 2, scale);
    const TRefVars refVars;
    QImage image(kView, QImage::Format_ARGB32_Premultiplied);
    {
        QtCanvas canvas(image);
        TGraph2 graph(&canvas, &att, view);
        graph.GCls(att.GetBackColor());
        TJwwRenderer renderer(ContentsOf(doc), {graph, doc.Info, refVars});
        for (auto _ : state)
            for (int i = 0; i < doc.EntMojiN; ++i)
                renderer.GLDrawMoji(false, 0, doc.EntMoji[i]);
    }
    benchmark::DoNotOptimize(image.constBits());
    state.SetItemsProcessed(state.iterations() * kTexts);
}

void BM_TextsFit(benchmark::State& state) {
    DrawTexts(state, kFitScale);
}

void BM_TextsZoomed(benchmark::State& state) {
    DrawTexts(state, kZoomedScale);
}

BENCHMARK(BM_TextsFit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TextsZoomed)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Fonts need a QGuiApplication, on the offscreen platform unless another is set.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
