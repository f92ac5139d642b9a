#pragma once

#include <QCoreApplication>
#include <QPointF>
#include <QRect>
#include <QString>

#include <optional>

class QEvent;
class QKeyEvent;
struct TViewState;

// What the input controller asks of the window: the view commands, each of which ends in a
// render, and what the window shows while a gesture lasts.
class TViewCommands {
public:
    // The view the panel shows now.
    virtual const TViewState& CurrentView() const = 0;

    // The drawing fitted at 90 % of the panel, times bai, shifted by (px, py) pixels.
    virtual void dispBai(double px, double py, double bai) = 0;
    // Centred on the drawing point (x, y).
    virtual void dispMove(double x, double y) = 0;
    // The rectangle as large as it fits.
    virtual void dispZoom(double x1, double y1, double x2, double y2) = 0;
    // Half the scale around the rectangle's centre.
    virtual void dispZoomDown(double x1, double y1, double x2, double y2) = 0;
    // The drawing's paper, or its extents when it has none.
    virtual void dispZoomPap() = 0;
    // The scale times r about panel pixel (mx, my).
    virtual void dispMouseWheel(double mx, double my, double r) = 0;
    // The view moved by (dx, dy) drawing units.
    virtual void dispShift(double dx, double dy) = 0;
    // The drawing's centre in the middle of the panel at the current scale.
    virtual void dispCentre() = 0;

    // The gesture under way ("[画面移動]"…).
    virtual void ShowOperation(const QString& text) = 0;
    // The mouse is over panel pixel (X, Y), buttons held or not.
    virtual void CursorAt(double X, double Y) = 0;
    // A left click (pressed and let go without moving) at panel pixel (X, Y).
    virtual void ClickAt(double X, double Y) = 0;
    // The rectangle of a right drag, in panel pixels.
    virtual void ShowRubberBand(const QRect& band) = 0;
    virtual void HideRubberBand() = 0;
    // A left drag: the panel's image as the drag begins, moved by offset pixels, then let go.
    virtual void BeginDrag() = 0;
    virtual void DragBy(QPointF offset) = 0;
    virtual void EndDrag() = 0;

protected:
    ~TViewCommands() = default;
};

// Mouse, wheel and key input on the window turned into view commands, as Jw_cad users know
// them: a right click centres, a right drag zooms in (down right), out (up left), to the whole
// drawing (up right) or to the paper (down left); a left drag pans, a left click is a click on
// the drawing; the wheel and Page Up/Down zoom about the mouse; Home fits, End and Insert centre
// the drawing, the arrows move by half the window (a tenth with Shift).
class TViewInput {
    Q_DECLARE_TR_FUNCTIONS(TViewInput)

public:
    // MouseBtnState bits.
    static constexpr int kLeftButton = 0x001;
    static constexpr int kRightButton = 0x002;

    explicit TViewInput(TViewCommands& commands) : commands_(commands) {}

    // A mouse or wheel event on the panel; nullopt for any other event, else whether the event
    // is used up.
    std::optional<bool> PanelEvent(QEvent& event);
    // A key pressed in the window; false when it is no view key.
    bool KeyPress(const QKeyEvent& event);

    // Input in panel pixels; Shift holds the MouseBtnState bits of the event.
    void Panel1MouseDown(int Shift, double X, double Y);
    void Panel1MouseMove(int Shift, double X, double Y);
    void Panel1MouseUp(double X, double Y);
    void Panel1MouseWheel(int WheelDelta);
    // Key is a Windows virtual-key code (Page Up 0x21 … Down 0x28, Insert 0x2D); a handled key
    // is cleared to 0.
    void FormKeyDown(int& Key, bool Shift);

    // The MouseBtnState bits of every press since the gesture began; 0 once a button is let go.
    int MouseBtnState = 0;
    double MouseBtnX = 0;
    double MouseBtnY = 0;
    // Non-zero: turning the wheel towards the user zooms out; and the zoom factor of a step
    // (the window sets it from its settings).
    int mwheel1 = 1;
    double mwheel2 = 2.0;
    // A left press let go within so many pixels is a click, not a drag.
    static constexpr double kClickSlop = 2;
    // The right drag's rectangle in panel pixels.
    double DrawRBx1 = 0;
    double DrawRBy1 = 0;
    double DrawRBx2 = 0;
    double DrawRBy2 = 0;

private:
    void dispRBBox();
    double WheelFactor(bool towardsUser) const;
    void ZoomAtMouse(double r);

    TViewCommands& commands_;
    // Where the mouse last was over the panel, for zooming by keys.
    QPointF lastMousePos_;
    // Wheel movement not yet worth a zoom step (high-resolution wheels send fractions of 120).
    int wheelRemainder_ = 0;
};
