/*
 * Keeps the measuring tool's clicked points and turns positions, measurements, prompts and snap
 * kinds into the texts the window shows. Click cycles through first point, second point, then a
 * fresh first point. Result measures only while both points are placed.
 */
#include "app/measure_tool.h"

#include "common/numbers.h"

void TMeasureTool::Click(const TMeasurePoint& p) {
    // With no first point yet, or with both already placed, the click starts a new measurement. A
    // third click therefore drops the old pair and becomes the first point.
    if (!first_ || second_) {
        first_ = p;
        second_.reset();
        return;
    }
    second_ = p;
}

void TMeasureTool::Reset() {
    first_.reset();
    second_.reset();
}

std::optional<TMeasurement> TMeasureTool::Result() const {
    if (!first_ || !second_) return std::nullopt;
    // The real-size scale comes from the first point only; the second point's realScale is
    // ignored.
    return Measure(first_->x, first_->y, second_->x, second_->y, first_->realScale);
}

namespace {

// Four decimals, as the status bar has always shown drawing coordinates.
QString Number(double v) {
    return FltStr(RoundPlaces(v, 4, 2));
}

} // namespace

QString TMeasureTexts::Cursor(double paperX, double paperY, double realScale) {
    // Paper coordinates times realScale give real size: paper x 12.5 at scale 100 shows 1250.
    return tr("X:%1，Y:%2 mm（縮尺 1/%3）")
        .arg(Number(paperX * realScale), Number(paperY * realScale), Number(realScale));
}

QString TMeasureTexts::Result(const TMeasurement& m) {
    return tr("距離 %1 mm（図上 %2 mm）　角度 %3°")
        .arg(Number(m.real), Number(m.paper), FltStr(RoundPlaces(m.angle, 2, 2)));
}

QString TMeasureTexts::Prompt(bool firstPlaced) {
    return firstPlaced ? tr("[測定] 2点目をクリック") : tr("[測定] 1点目をクリック");
}

QString TMeasureTexts::SnapName(TSnapKind kind) {
    switch (kind) {
    case TSnapKind::EndPoint:
        return tr("端点");
    case TSnapKind::MidPoint:
        return tr("中点");
    case TSnapKind::Centre:
        return tr("中心");
    case TSnapKind::Intersection:
        return tr("交点");
    case TSnapKind::Point:
        return tr("点");
    }
    // Reached only for a value outside the listed kinds, which gives an empty name.
    return {};
}
