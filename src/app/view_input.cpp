/*
 * Turns the view panel's mouse, wheel and key events into view commands. PanelEvent and KeyPress
 * translate Qt events into a set of button and modifier bits or into virtual-key codes, and the
 * Panel1Mouse* and FormKeyDown handlers act on them through commands_. A press records the start
 * point in MouseBtnX and MouseBtnY and ORs its bits into MouseBtnState. Moves then draw a
 * right-drag band or pan during a left drag, and the release picks the command from the start and
 * end points before clearing the state.
 */
#include "app/view_input.h"

#include "graphics/view_state.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>

namespace {

// MouseBtnState bits of a mouse event.
int ShiftBits(const QMouseEvent& e) {
    int bits = 0;
    // The button that caused the event is ORed in along with those held, so the bits cover it
    // whatever buttons() reports for that event.
    const Qt::MouseButtons buttons = e.buttons() | e.button();
    if (buttons & Qt::LeftButton) bits |= 0x001;
    if (buttons & Qt::RightButton) bits |= 0x002;
    if (buttons & Qt::MiddleButton) bits |= 0x004;
    if (e.type() == QEvent::MouseButtonDblClick) bits |= 0x008;
    const Qt::KeyboardModifiers mods = e.modifiers();
    if (mods & Qt::ShiftModifier) bits |= 0x010;
    if (mods & Qt::AltModifier) bits |= 0x020;
    if (mods & Qt::ControlModifier) bits |= 0x040;
    if (mods & Qt::MetaModifier) bits |= 0x080;
    // Touch and pen input set their own bits, which kDragMask counts as a drag, just like the left
    // button.
    if (e.pointerType() == QPointingDevice::PointerType::Finger) bits |= 0x100;
    if (e.pointerType() == QPointingDevice::PointerType::Pen) bits |= 0x200;
    return bits;
}

constexpr int kDragMask = 0x301; // left button, touch or pen

bool IsDragging(int state) {
    // The right button takes precedence: while it is held, no drag happens even if left, touch or
    // pen bits are set.
    return !(state & TViewInput::kRightButton) && (state & kDragMask);
}

// The Windows virtual-key codes the view keys are known by.
constexpr struct {
    int qt;
    int vk;
} kViewKeys[] = {
    {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},   {Qt::Key_Left, 0x25},     {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},  {Qt::Key_Down, 0x28},     {Qt::Key_Insert, 0x2D},
};

int VirtualKey(int qtKey) {
    for (const auto& key : kViewKeys) {
        if (key.qt == qtKey) return key.vk;
    }
    return 0;
}

// The gesture a right drag from (x1, y1) to (x2, y2) in panel pixels stands for.
QString RightDragLabel(double x1, double y1, double x2, double y2) {
    // Within 5 pixels on either axis the drag counts as a move; otherwise its direction picks the
    // gesture, so a drag right and down means zoom in.
    if (std::fabs(x2 - x1) <= 5 || std::fabs(y2 - y1) <= 5) return TViewInput::tr("[画面移動]");
    const bool right = x2 > x1;
    const bool down = y2 > y1;
    if (right && down) return TViewInput::tr("[画面拡大]");
    if (!right && !down) return TViewInput::tr("[画面縮小]");
    if (right) return TViewInput::tr("[全体表示]");
    return TViewInput::tr("[用紙範囲表示]");
}

} // namespace

std::optional<bool> TViewInput::PanelEvent(QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto& e = static_cast<const QMouseEvent&>(event);
        Panel1MouseDown(ShiftBits(e), e.position().x(), e.position().y());
        return true;
    }
    case QEvent::MouseMove: {
        const auto& e = static_cast<const QMouseEvent&>(event);
        Panel1MouseMove(ShiftBits(e), e.position().x(), e.position().y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto& e = static_cast<const QMouseEvent&>(event);
        Panel1MouseUp(e.position().x(), e.position().y());
        return true;
    }
    case QEvent::Wheel: {
        const auto& e = static_cast<const QWheelEvent&>(event);
        // The wheel position is kept because both wheel and key zooms happen at the last mouse
        // position.
        lastMousePos_ = e.position();
        wheelRemainder_ += e.angleDelta().y();
        // Deltas are summed so that high-resolution wheels sending small deltas zoom once per full
        // step of 120: three events of 40 make one zoom.
        while (std::abs(wheelRemainder_) >= QWheelEvent::DefaultDeltasPerStep) {
            const int step = wheelRemainder_ > 0 ? QWheelEvent::DefaultDeltasPerStep
                                                 : -QWheelEvent::DefaultDeltasPerStep;
            wheelRemainder_ -= step;
            Panel1MouseWheel(step);
        }
        return false; // not marked as handled
    }
    default:
        return std::nullopt;
    }
}

bool TViewInput::KeyPress(const QKeyEvent& event) {
    int key = VirtualKey(event.key());
    if (key == 0) return false;
    FormKeyDown(key, event.modifiers() & Qt::ShiftModifier);
    return true;
}

void TViewInput::dispRBBox() {
    const QRectF band =
        QRectF(QPointF(DrawRBx1, DrawRBy1), QPointF(DrawRBx2, DrawRBy2)).normalized();
    commands_.ShowRubberBand(band.toRect());
}

void TViewInput::Panel1MouseDown(int Shift, double X, double Y) {
    // The start point is taken only while neither left nor right is held, so a second button
    // pressed mid-drag does not move the origin.
    if (!(MouseBtnState & (kLeftButton | kRightButton))) {
        MouseBtnX = X;
        MouseBtnY = Y;
    }
    MouseBtnState |= Shift;
    if (IsDragging(MouseBtnState)) commands_.BeginDrag();
}

void TViewInput::Panel1MouseMove(int Shift, double X, double Y) {
    Q_UNUSED(Shift);
    lastMousePos_ = QPointF(X, Y);
    commands_.CursorAt(X, Y);

    if (MouseBtnState & kRightButton) {
        commands_.ShowOperation(RightDragLabel(DrawRBx1, DrawRBy1, DrawRBx2, DrawRBy2));
        DrawRBx1 = MouseBtnX;
        DrawRBy1 = MouseBtnY;
        DrawRBx2 = X;
        DrawRBy2 = Y;
        dispRBBox();
    } else if (IsDragging(MouseBtnState)) {
        commands_.ShowOperation(tr("[ドラッグ移動]"));
        commands_.DragBy(QPointF(X - MouseBtnX, Y - MouseBtnY));
    }
}

void TViewInput::Panel1MouseUp(double X, double Y) {
    const TViewState& view = commands_.CurrentView();
    const double px = view.ViewPixelToX(MouseBtnX);
    const double py = view.ViewPixelToY(MouseBtnY);
    const double qx = view.ViewPixelToX(X);
    const double qy = view.ViewPixelToY(Y);
    // The 5-pixel slop is converted into drawing units: at a ViewScale of 2 it becomes 2.5 units.
    const double tolerance = 5 / view.ViewScale;

    if (MouseBtnState & kRightButton) {
        commands_.HideRubberBand();
        if (std::fabs(qx - px) <= tolerance || std::fabs(qy - py) <= tolerance) {
            commands_.ShowOperation(tr("[画面移動]"));
            commands_.dispMove(px, py);
        } else if (qx > px && qy < py) {
            commands_.dispZoom(px, py, qx, qy);
        } else if (qx < px && qy > py) {
            commands_.dispZoomDown(px, py, qx, qy);
        } else if (qx > px && qy > py) {
            // dispBai(0, 0, 1) is the same command the Home key issues below.
            commands_.dispBai(0, 0, 1);
        } else {
            commands_.dispZoomPap();
        }
    } else if (IsDragging(MouseBtnState)) {
        commands_.EndDrag();
        // A press and release within kClickSlop pixels of each other is a click rather than a pan,
        // so a tap does not nudge the view; otherwise the view shifts by the drag converted into
        // drawing units.
        if (std::fabs(X - MouseBtnX) <= kClickSlop && std::fabs(Y - MouseBtnY) <= kClickSlop)
            commands_.ClickAt(X, Y);
        else
            commands_.dispShift(px - qx, py - qy);
    }
    MouseBtnState = 0;
}

double TViewInput::WheelFactor(bool towardsUser) const {
    // When mwheel1 is zero, turning away from the user gives 1/mwheel2 and turning towards the
    // user gives mwheel2; a nonzero mwheel1 swaps the two.
    const bool halve = towardsUser == (mwheel1 != 0);
    return halve ? 1 / mwheel2 : mwheel2;
}

void TViewInput::ZoomAtMouse(double r) {
    commands_.dispMouseWheel(lastMousePos_.x(), lastMousePos_.y(), r);
}

void TViewInput::Panel1MouseWheel(int WheelDelta) {
    const bool towardsUser = WheelDelta < 0;
    commands_.ShowOperation(towardsUser ? tr("[ホイール縮小]") : tr("[ホイール拡大]"));
    ZoomAtMouse(WheelFactor(towardsUser));
}

void TViewInput::FormKeyDown(int& Key, bool Shift) {
    const TViewState& view = commands_.CurrentView();
    const double step = Shift ? 0.1 : 0.5; // half the window, a fifth of that with Shift
    switch (Key) {
    // By kViewKeys, 0x21 and 0x22 are PageUp and PageDown; they zoom at the last mouse position
    // with the wheel's factors.
    case 0x21:
        ZoomAtMouse(WheelFactor(true));
        break;
    case 0x22:
        ZoomAtMouse(WheelFactor(false));
        break;
    case 0x23:
    case 0x2D:
        commands_.dispCentre();
        break;
    case 0x24:
        commands_.dispBai(0, 0, 1);
        break;
    case 0x25:
    case 0x27:
        // The shift is a share of the visible width: with a view 200 units wide, Left shifts by
        // -100, or by -20 with Shift.
        commands_.dispShift((Key == 0x25 ? -step : step) * (view.ViewX2 - view.ViewX1), 0);
        break;
    case 0x26:
    case 0x28:
        commands_.dispShift(0, (Key == 0x26 ? step : -step) * (view.ViewY2 - view.ViewY1));
        break;
    default:
        return;
    }
    // A handled key is reset to 0 through the reference; any other key returns earlier and keeps
    // its code.
    Key = 0;
}
