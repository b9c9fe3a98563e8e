#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/colour.h"
#include "toolkit/drawing/font.h"
#include "toolkit/geometry.h"
#include "toolkit/input.h"
#include "toolkit/peer.h"

namespace tk {

class Canvas;
class Form;
class PopupMenu;
class WinControl;

enum class Align { None, Top, Bottom, Left, Right, Client };

// Standard cursor numbers; positive numbers are the program's own cursors.
namespace cursor {
inline constexpr int Default = 0;
inline constexpr int Arrow = -2;
inline constexpr int HandPoint = -21;
}  // namespace cursor

using MouseButtonHandler = std::function<void(MouseButton, ShiftState, int x, int y)>;
using MouseMoveHandler = std::function<void(ShiftState, int x, int y)>;

// Anything placed on a window: bounds in the parent's client coordinates, visibility,
// cursor, hint, pop-up menu and mouse events.
class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    // Places the control on `parent`, on top of the graphic siblings placed before it.
    void SetParent(WinControl* parent);
    [[nodiscard]] WinControl* Parent() const { return parent_; }
    [[nodiscard]] Form* OwnerForm();

    [[nodiscard]] virtual bool IsWindowed() const { return false; }

    [[nodiscard]] int Left() const { return bounds_.left; }
    [[nodiscard]] int Top() const { return bounds_.top; }
    [[nodiscard]] int Width() const { return bounds_.Width(); }
    [[nodiscard]] int Height() const { return bounds_.Height(); }
    [[nodiscard]] const Rect& BoundsRect() const { return bounds_; }
    [[nodiscard]] Rect ClientRect() const { return {0, 0, Width(), Height()}; }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    // Changes run their consequences (realignment, resize handlers) before this returns.
    void SetBounds(int left, int top, int width, int height);

    [[nodiscard]] Align GetAlign() const { return align_; }
    void SetAlign(Align align);

    [[nodiscard]] bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so are all its parents.
    [[nodiscard]] bool Showing() const;

    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    [[nodiscard]] int Cursor() const { return cursor_; }
    void SetCursor(int cursor);

    [[nodiscard]] const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint) { hint_ = std::move(hint); }

    [[nodiscard]] PopupMenu* Popup() const { return popup_; }
    void SetPopup(PopupMenu* menu) { popup_ = menu; }

    [[nodiscard]] const Font& GetFont() const { return font_; }
    virtual void SetFont(const Font& font);

    [[nodiscard]] ColourValue Colour() const { return colour_; }
    void SetColour(ColourValue colour);

    [[nodiscard]] Point ClientToScreen(Point p) const;
    // This control's top-left corner in the coordinates of its nearest windowed ancestor-or-self.
    [[nodiscard]] Point OffsetInWindowed() const;

    // Repaints this control (graphic) or its whole surface (windowed).
    void Invalidate();

    MouseButtonHandler OnMouseDown;
    MouseMoveHandler OnMouseMove;
    MouseButtonHandler OnMouseUp;
    std::function<void()> OnClick;

    // Input entry points, called by the dispatcher with points in this control's coordinates.
    virtual void MouseDown(MouseButton button, ShiftState shift, Point p);
    virtual void MouseMove(ShiftState shift, Point p);
    virtual void MouseUp(MouseButton button, ShiftState shift, Point p);
    virtual void Click();
    // The pointer came over the control, or left it.
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}

    // Paints the control in its own coordinates (graphic controls; windowed ones their ground).
    virtual void Paint(Canvas& canvas) { (void)canvas; }
    // The part of the control (own coordinates) that its paint covers with opaque pixels, hiding the
    // ground below.
    [[nodiscard]] virtual Rect OpaqueArea() const { return {}; }

protected:
    virtual void BoundsChanged(const Rect& old) { (void)old; }
    virtual void VisibilityChanged() {}
    virtual void StyleChanged(Aspect aspect) { (void)aspect; }

private:
    WinControl* parent_ = nullptr;
    Rect bounds_;
    Align align_ = Align::None;
    bool visible_ = true;
    bool enabled_ = true;
    int cursor_ = cursor::Default;
    std::string hint_;
    PopupMenu* popup_ = nullptr;
    Font font_;
    ColourValue colour_ = kButtonFace;

    friend class WinControl;
};

// A control with no native window: its windowed parent paints it and hands it mouse events.
class GraphicControl : public Control {
protected:
    void BoundsChanged(const Rect& old) override;
    void VisibilityChanged() override;
    void StyleChanged(Aspect aspect) override;
};

// A control with a native window or widget, realised by a backend peer.
class WinControl : public Control {
public:
    ~WinControl() override;

    [[nodiscard]] bool IsWindowed() const override { return true; }
    [[nodiscard]] const std::vector<Control*>& Children() const { return children_; }

    // The topmost visible, enabled graphic child under `p`, or nullptr.
    [[nodiscard]] Control* GraphicChildAt(Point p) const;

    // Paints the ground and then the graphic children that meet `area`.
    void PaintSurface(Canvas& canvas, const Rect& area);

    [[nodiscard]] Peer* GetPeer() const { return peer_.get(); }
    void SetPeer(std::unique_ptr<Peer> peer) { peer_ = std::move(peer); }
    void NotifyPeer(Aspect aspect) const {
        if (peer_) peer_->Changed(aspect);
    }
    void InvalidateArea(const Rect& area) const {
        if (peer_) peer_->Invalidate(area);
    }

    // Lays the aligned children out in the client area: top, bottom, left, right, then client.
    void Realign();

    // Keyboard focus. Tab visits the controls with a tab stop by their tab order among their
    // siblings, parents before their children.
    [[nodiscard]] bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
    [[nodiscard]] int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    // Has a tab stop, and it and all its parents are visible and enabled.
    [[nodiscard]] bool CanFocus() const;
    // Gives this control the keyboard focus, as a program call does (not a click).
    void SetFocus();

    // The focus arrived here, from a left-button press on the control or by other means.
    virtual void Entered(bool byClick) { (void)byClick; }
    // A key went down while this control held the focus.
    virtual void KeyDown(int key, ShiftState shift) {
        (void)key;
        (void)shift;
    }

protected:
    void BoundsChanged(const Rect& old) override;
    void VisibilityChanged() override;
    void StyleChanged(Aspect aspect) override;

private:
    void AddChild(Control* child);
    void RemoveChild(Control* child);
    // A hidden or disabled control cannot keep the focus: the window takes it back.
    void DropFocusUnlessFocusable();

    std::vector<Control*> children_;
    std::unique_ptr<Peer> peer_;
    bool tabStop_ = false;
    int tabOrder_ = 0;

    friend class Control;
};

}  // namespace tk
