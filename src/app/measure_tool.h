#pragma once

#include "render/snap_points.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

// The measuring tool's state: the points clicked so far, each snapped (or where the click was)
// with the real-size scale of what it snapped to, and what they measure.
struct TMeasurePoint {
    double x = 0, y = 0;
    double realScale = 1;
};

class TMeasureTool {
public:
    // The first point, then the second; a click after the second begins a new measurement.
    void Click(const TMeasurePoint& p);
    void Reset();
    const std::optional<TMeasurePoint>& First() const { return first_; }
    const std::optional<TMeasurePoint>& Second() const { return second_; }
    // From the first point to the second, in the real size of the first point's group.
    std::optional<TMeasurement> Result() const;

private:
    std::optional<TMeasurePoint> first_, second_;
};

// The texts the window shows of positions and distances.
class TMeasureTexts {
    Q_DECLARE_TR_FUNCTIONS(TMeasureTexts)

public:
    // The cursor in real size, with its unit and the scale it was taken at.
    static QString Cursor(double paperX, double paperY, double realScale);
    static QString Result(const TMeasurement& m);
    // What the tool asks for next.
    static QString Prompt(bool firstPlaced);
    static QString SnapName(TSnapKind kind);
};
