#include "million_drawing.h"

#include "jww/jww_contents.h"
#include "jww/jww_data.h"

#include <QTemporaryDir>

#include <cmath>
#include <numbers>
#include <random>

namespace {

// The drawing spans 800 x 450 mm, so that at 1920 x 1080 the line-type patterns are laid out
// rather than drawn solid, and most entities span a few to a hundred pixels.
constexpr double kWidth = 800, kHeight = 450;

// A fixed seed, so every run draws the same drawing.
struct Random {
    std::mt19937 gen{20260101};
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(gen); }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(gen); }
};

// A random pen on a random layer of the first two groups, drawn in that order.
struct Place {
    int pen, layer, group;
};

Place RandomPlace(Random& r) {
    const int pen = r.Pick(1, 9);
    const int layer = r.Pick(0, 15);
    return {pen, layer, r.Pick(0, 1)};
}

// Every 20 entities: 10 lines of every line type, 4 arcs (every fourth a whole circle or
// ellipse), 3 points (two with markers) and 3 solids (every other with its own colour).
void Entity(TJwwData& d, Random& r, int i) {
    const int slot = i % 20;
    const double x = r.Uniform(0, kWidth), y = r.Uniform(0, kHeight);
    if (slot < 10) {
        const int ltypes[] = {1, 1, 2, 3, 5, 6, 7, 9, 12, 16};
        const Place p = RandomPlace(r);
        const double len = r.Uniform(2, 40), a = r.Uniform(0, 2 * std::numbers::pi);
        d.AddEntLine(0, p.group, p.layer, p.pen, ltypes[slot], 0, 0, x, y, x + len * std::cos(a),
                     y + len * std::sin(a));
    } else if (slot < 14) {
        constexpr int kWhole = 0x08;
        const bool whole = slot == 13;
        const Place p = RandomPlace(r);
        const double radius = r.Uniform(1, 20), start = r.Uniform(0, 360);
        const double sweep = r.Uniform(17, 360), tilt = r.Uniform(0, 180);
        d.AddEntArc(0, p.group, p.layer, p.pen, slot == 12 ? 2 : 1, 0, whole ? kWhole : 0, x, y,
                    radius, whole ? 0.5 : 1, start, sweep, tilt);
    } else if (slot < 17) {
        const bool marker = slot != 14;
        const Place p = RandomPlace(r);
        const int code = r.Pick(1, 11);
        d.AddEntTen(0, p.group, p.layer, p.pen, marker ? code : 0, 0, 0, x, y, r.Uniform(0, 360),
                    1);
    } else {
        const Place p = RandomPlace(r);
        const double s = r.Uniform(2, 10);
        d.AddEntSolid(0, p.group, p.layer, slot == 17 ? 10 : p.pen, 1, 0, 0, 0x00C08040, x, y,
                      x + s, y, x + s, y + s, x, y + s);
    }
}

// The drawing is written once per process into a private folder, which goes at exit.
struct DrawingFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("million.jww"));

    DrawingFile() {
        TJwwData d;
        d.DataDefaultSet();
        Random r;
        for (int i = 0; i < kMillionEntities; ++i)
            Entity(d, r, i);
        if (!d.AddEntPost() || !d.FileOut(path, 700)) path.clear();
    }
};

} // namespace

const QString& MillionDrawingPath() {
    static const DrawingFile file;
    return file.path;
}

std::optional<TExtentsBox> ReadMillionDrawingAndExtents() {
    TJwwData d;
    d.BindImageExr = true;
    if (!d.FileIn(MillionDrawingPath())) return std::nullopt;
    return ExtentsOf(ContentsOf(d));
}
