#include "export/dos_dxf_entities.h"
#include "export/dxf_polyline_join.h"

#include "dos/dos_data.h"
#include "dxf/dxf_tables.h"

#include "common/file_utils.h"
#include "common/geometry.h"
#include "common/image_text.h"
#include "common/numbers.h"
#include "common/text_box.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

constexpr double kDeg = 180 / std::numbers::pi;
constexpr int kHojoLayer = 2;     // the auxiliary layer of AddDefLayers
constexpr int kFirstJwLayer = 4;  // model index of Jw_cad layer 0
constexpr int kAuxiliaryType = 9; // line type of construction lines
constexpr std::uint8_t kVertical = 0x20;
constexpr int kMojiAlignment = 2;
const QString kMojiFont = QStringLiteral("ＭＳ ゴシック");
// A picture the drawing carried in the DOS program's temporary folder, which is long gone.
const QString kTempPicture = QStringLiteral("%temp%");

// The writer refuses a file holding a number that is not finite; such an entity is left out
// instead, so that one damaged record does not lose the whole export.
bool Finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

int LayerOf(int lay, int typ) {
    return typ == kAuxiliaryType ? kHojoLayer : lay + kFirstJwLayer;
}

// (x, y) moved by d in the direction a (radians).
void Along(double& x, double& y, double d, double a) {
    x += d * std::cos(a);
    y += d * std::sin(a);
}

class TDosDxfConverter {
public:
    TDosDxfConverter(TDXFmodel& m, const TDosDxfPlacer& placer, const TDosMojiTypes& types,
                     const TDxfExportSettings& s)
        : m(m), placer(placer), types(types), s(s) {}

    void Image(const TEntJwcMoji2& e, const QString& folder);
    void Line(const TEntJwcLine& e);
    void Arc(const TEntJwcArc2& e);
    void Moji(const TEntJwcMoji2& e);
    void Ten(const TEntJwcTen& e);
    void Vten(const TEntJwcVten& e);
    void Lines(std::span<const TEntJwcLine> lines);

private:
    void JoinedLines();
    bool Measure(QString& name, int& ix, int& iy) const;

    TDXFmodel& m;
    const TDosDxfPlacer& placer;
    const TDosMojiTypes& types;
    const TDxfExportSettings& s;
    TDxfPolylineJoin join; // the lines of drawn chains
};

// name becomes the file the measuring function found.
bool TDosDxfConverter::Measure(QString& name, int& ix, int& iy) const {
    if (name.isEmpty() || name.startsWith(kTempPicture) || !s.imageSize) return false;
    if (!s.imageSize(name, ix, iy) || ix <= 0 || iy <= 0) return false;
    // The writer copies the file beside the DXF file: one it cannot find would fail the save.
    return FileThere(name);
}

void TDosDxfConverter::Image(const TEntJwcMoji2& e, const QString& folder) {
    QString name;
    double w, h, f3, f4, f5, f6;
    int k1, k2, k3, ix, iy;
    ParseBmText(e.s, name, w, h, f3, f4, f5, f6, k1, k2, k3);
    if (!Measure(name, ix, iy)) return;
    h = w * iy / ix;
    const double a = f6 / kDeg, b = a + std::numbers::pi / 2;
    const TDosDxfPlace p = placer.Place(e.lay, [&](auto add) {
        for (const auto& [u, v] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}})
            add(e.x1 + u * std::cos(a) + v * std::cos(b), e.y1 + u * std::sin(a) + v * std::sin(b));
    });
    const double x = p.X(e.x1), y = p.Y(e.y1), sw = w * p.size, sh = h * p.size;
    if (!Finite({x, y, sw, sh, f6})) return;
    m.AddFList(name, folder, ix, iy, sw, sh);
    m.AddImage(p.sp, e.lay + kFirstJwLayer, x, y, ix, iy, sw, sh, f6, name);
}

void TDosDxfConverter::Line(const TEntJwcLine& e) {
    if (SamePt(e.x1, e.y1, e.x2, e.y2)) return;
    const TDosDxfPlace p = placer.Place(e.lay, [&](auto add) {
        add(e.x1, e.y1);
        add(e.x2, e.y2);
    });
    const double x1 = p.X(e.x1), y1 = p.Y(e.y1), x2 = p.X(e.x2), y2 = p.Y(e.y2);
    if (!Finite({x1, y1, x2, y2})) return;
    m.AddLine(p.sp, LayerOf(e.lay, e.typ), AciOfPen(e.col), JwcLtypePos(e.typ), 0, x1, y1, x2, y2);
}

// Lines flagged as parts of a drawn chain are joined into polylines when the settings ask for
// it: bit 0x40 or 0x80 of flg1 puts a line into the current chain, both end it after the line.
// Lines marked by bit 0x20 of flg1 or flg3 never join.
void TDosDxfConverter::Lines(std::span<const TEntJwcLine> lines) {
    constexpr std::uint8_t kNoJoin = 0x20, kChained = 0x40 | 0x80;
    int chain = 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TEntJwcLine& e = lines[i];
        if (s.DxfJoinLines && !(e.flg1 & kNoJoin) && !(e.flg3 & kNoJoin) && (e.flg1 & kChained)) {
            join.Pw_AddEnt(chain, int(i), 1, e.lay, e.col, e.typ, 0, e.x1, e.y1, e.x2, e.y2, 0);
            if ((e.flg1 & kChained) == kChained) ++chain;
            continue;
        }
        Line(e);
    }
    if (s.DxfJoinLines) JoinedLines();
}

void TDosDxfConverter::JoinedLines() {
    join.Pw_Sort();
    for (TDXF_PolyWorkSub w : std::as_const(join.dpw2)) {
        const TDosDxfPlace p = placer.Place(w.lay, [&](auto add) {
            for (const TDXF_PLinePoint& v : std::as_const(w.v))
                add(v.x, v.y);
        });
        bool finite = true;
        for (TDXF_PLinePoint& v : w.v) {
            v.x = p.X(v.x);
            v.y = p.Y(v.y);
            finite = finite && Finite({v.x, v.y, v.a});
        }
        if (finite)
            m.AddPLine(p.sp, LayerOf(w.lay, w.ltp), AciOfPen(w.col), JwcLtypePos(w.ltp), 0, 0, 0,
                       w.clf, w.n, w.v);
    }
    join.Pw_Init();
}

void TDosDxfConverter::Arc(const TEntJwcArc2& e) {
    constexpr double kTol = 0.0001, kRound = 1e-6;
    const double ps = NormDegTol(e.st, kTol), pd = NormDegTol(e.et - ps, kTol);
    const double pk = NormDegTol(e.tt, kTol);
    const double ph = std::fabs(e.h - 1) <= kRound ? 1.0 : e.h;
    const TDosDxfPlace p = placer.Place(e.lay, [&](auto add) {
        const double step = std::fabs(pd) <= kRound ? 360.0 / 32 : pd / 32;
        for (int i = 0; i <= 32; ++i) {
            double x, y;
            EllipsePt(e.x, e.y, e.r, ph, pk / kDeg, (ps + i * step) / kDeg, x, y);
            add(x, y);
        }
    });
    const double x = p.X(e.x), y = p.Y(e.y), r = e.r * p.sc;
    if (!Finite({x, y, r, ph})) return;
    m.AddArc(p.sp, LayerOf(e.lay, e.typ), AciOfPen(e.col), JwcLtypePos(e.typ), 0, x, y, r, ph, ps,
             pd, pk);
}

// The text is laid out anew on the midpoint of its stored line: DXF readers take its length
// from the characters, not from the stored end.
void TDosDxfConverter::Moji(const TEntJwcMoji2& e) {
    if (IsBmText(e.s) || SamePt(e.x1, e.y1, e.x2, e.y2)) return;
    const int t = TDosMojiTypes::TypeOf(e.no);
    const TEntJwcMojiType& type = types.Of(t);
    const double a = VecAngle(e.x2 - e.x1, e.y2 - e.y1), up = a + std::numbers::pi / 2;
    const double mx = (double(e.x1) + e.x2) / 2, my = (double(e.y1) + e.y2) / 2;
    const TDosDxfPlace p = placer.Place(e.lay, [&](auto add) {
        const double l = HanMojiWidth(type.width * 0.1, type.dist * 0.1, e.s) / 2;
        for (const double side : {-l, l}) {
            double x = mx, y = my;
            Along(x, y, side, a);
            add(x, y);
            Along(x, y, type.height * 0.1 / 2, up);
            add(x, y);
        }
    });
    // Laid out in DXF coordinates, with the sizes as they are written.
    double w = type.width * 0.1 * p.size, h = type.height * 0.1 * p.size;
    const double d = type.dist * 0.1 * p.size;
    const bool vertical = e.flg1 & kVertical;
    double l = HanMojiWidth(w, d, e.s) / 2;
    if (vertical) {
        std::swap(w, h);
        l = FixMojiWidth(w, d, e.s) / 2;
    }
    double x1 = p.X(mx), y1 = p.Y(my), x2 = x1, y2 = y1;
    Along(x1, y1, -l, a);
    Along(x2, y2, l, a);
    if (vertical && s.DxfMojiStyle < 2) {
        Along(x1, y1, h / 2, up);
        Along(x2, y2, h / 2, up);
    }
    if (!Finite({x1, y1, x2, y2, w, h, d})) return;
    m.AddMoji(p.sp, e.lay + kFirstJwLayer, AciOfPen(type.penNo), 2 * t + (vertical ? 1 : 0),
              kMojiAlignment, vertical ? 1 : 0, x1, y1, x2, y2, w, h, d, a * kDeg, kMojiFont, e.s);
}

void TDosDxfConverter::Ten(const TEntJwcTen& e) {
    const TDosDxfPlace p = placer.Place(e.lay, [&](auto add) { add(e.x, e.y); });
    const double x = p.X(e.x), y = p.Y(e.y);
    if (!Finite({x, y, p.size})) return;
    m.AddTen(p.sp, e.lay + kFirstJwLayer, AciOfPen(e.col), 0, 0, x, y, 0, p.size);
}

// A reference point of the DOS program: a circle on the auxiliary layer, colour and line type
// by layer.
void TDosDxfConverter::Vten(const TEntJwcVten& e) {
    const TDosDxfPlace p = placer.Place(e.lay, [&](auto add) { add(e.x, e.y); });
    const double x = p.X(e.x), y = p.Y(e.y), r = s.DxfTenRadius * p.sc;
    if (!Finite({x, y, r})) return;
    m.AddArc(p.sp, kHojoLayer, 0, 0, 0, x, y, r, 1.0, 0, 0, 0);
}

} // namespace

TDosMojiTypes::TDosMojiTypes(const TJwDosData& doc, const QVector<TEntJwcMojiType>& defaults) {
    for (int t = kFirst; t <= kLast; ++t) {
        TEntJwcMojiType type = doc.MojiType(t);
        const TEntJwcMojiType def = t < defaults.size() ? defaults[t] : TEntJwcMojiType();
        if (type.width == 0) type.width = def.width;
        if (type.height == 0) type.height = def.height;
        types_[std::size_t(t)] = type;
    }
}

void DosDxfEntities(TDXFmodel& m, const TJwDosData& doc, std::span<const TEntJwcVten> vtens,
                    const TDosDxfPlacer& placer, const TDosMojiTypes& types,
                    const TDxfExportSettings& s, const QString& FName) {
    TDosDxfConverter c(m, placer, types, s);
    const QString folder = DirOf(QFileInfo(FName).absoluteFilePath());
    for (const TEntJwcMoji2& e : doc.Texts())
        if (IsBmText(e.s)) c.Image(e, folder);
    c.Lines(doc.Lines());
    for (const TEntJwcArc2& e : doc.Arcs())
        c.Arc(e);
    for (const TEntJwcMoji2& e : doc.Texts())
        c.Moji(e);
    for (const TEntJwcTen& e : doc.Points())
        c.Ten(e);
    for (const TEntJwcVten& e : vtens)
        c.Vten(e);
}
