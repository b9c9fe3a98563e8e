/*
 * Keeps the control tree and turns changes of state into repainting, realignment, focus changes
 * and notices to the native peer. The setters on Control return early when nothing changes, then
 * call the BoundsChanged, VisibilityChanged and StyleChanged hooks. Graphic controls answer by
 * invalidating areas of their parent, windowed ones by notifying their peer. Parents and children
 * point to each other without ownership, so both destructors unlink. The order of the child list
 * is the stacking order: painting runs forwards through it, hit testing backwards.
 */
#include "toolkit/controls/control.h"

#include <algorithm>

#include "toolkit/controls/form.h"
#include "toolkit/dispatch.h"
#include "toolkit/drawing/canvas.h"
#include "toolkit/rect_difference.h"

namespace tk {

Control::~Control() {
    ForgetControl(*this);
    // The parent's list holds a plain pointer, which would dangle if it stayed there.
    if (parent_) parent_->RemoveChild(this);
}

void Control::SetParent(WinControl* parent) {
    if (parent == parent_) return;
    // Must run while parent_ is still the old parent, whose surface has to repaint the place left
    // behind; the call at the end covers the new parent.
    if (!IsWindowed()) Invalidate();
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) {
        parent_->AddChild(this);
        if (align_ != Align::None) parent_->Realign();
    }
    if (!IsWindowed()) Invalidate();
}

Form* Control::OwnerForm() {
    Control* c = this;
    while (c->parent_) c = c->parent_;
    // The topmost ancestor counts only if it is a form, so a control in a tree not yet placed on
    // one gets null.
    return dynamic_cast<Form*>(c);
}

void Control::SetBounds(int left, int top, int width, int height) {
    const Rect next = Rect::FromBounds(left, top, std::max(width, 0), std::max(height, 0));
    if (next == bounds_) return;
    const Rect old = bounds_;
    bounds_ = next;
    BoundsChanged(old);
    // Only a new size changes the room left for the siblings, so a mere move does not lay them out
    // again.
    if (parent_ && align_ != Align::None && (old.Width() != next.Width() || old.Height() != next.Height()))
        parent_->Realign();
}

void Control::SetAlign(Align align) {
    if (align == align_) return;
    align_ = align;
    if (parent_) parent_->Realign();
}

void Control::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    VisibilityChanged();
    // A hidden child takes no room in Realign, so the siblings close the gap or make way.
    if (parent_ && align_ != Align::None) parent_->Realign();
}

bool Control::Showing() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    StyleChanged(Aspect::Enabled);
}

void Control::SetCursor(int cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    StyleChanged(Aspect::Cursor);
}

void Control::SetFont(const Font& font) {
    if (font == font_) return;
    font_ = font;
    StyleChanged(Aspect::Font);
}

void Control::SetColour(ColourValue colour) {
    if (colour == colour_) return;
    colour_ = colour;
    StyleChanged(Aspect::Colour);
}

Point Control::ClientToScreen(Point p) const {
    // The sum includes the topmost control, whose own bounds are in screen coordinates when it is
    // a form.
    for (const Control* c = this; c; c = c->parent_) {
        p.x += c->Left();
        p.y += c->Top();
    }
    return p;
}

Point Control::OffsetInWindowed() const {
    Point p;
    // Stops before the first windowed control, so a windowed control yields (0, 0) and a graphic
    // one at (10, 5) directly on a form yields (10, 5).
    for (const Control* c = this; c && !c->IsWindowed(); c = c->parent_) {
        p.x += c->Left();
        p.y += c->Top();
    }
    return p;
}

void Control::Invalidate() {
    if (IsWindowed()) {
        // The cast relies on IsWindowed() being true for WinControl and its descendants alone.
        static_cast<WinControl*>(this)->InvalidateArea(ClientRect());
    } else if (parent_) {
        parent_->InvalidateArea(bounds_);
    }
}

void Control::MouseDown(MouseButton button, ShiftState shift, Point p) {
    if (OnMouseDown) OnMouseDown(button, shift, p.x, p.y);
}

void Control::MouseMove(ShiftState shift, Point p) {
    if (OnMouseMove) OnMouseMove(shift, p.x, p.y);
}

void Control::MouseUp(MouseButton button, ShiftState shift, Point p) {
    if (OnMouseUp) OnMouseUp(button, shift, p.x, p.y);
}

void Control::Click() {
    if (OnClick) OnClick();
}

void GraphicControl::BoundsChanged(const Rect& old) {
    if (Parent()) {
        // Both places need repainting: the old one to uncover what lay below, the new one to show
        // the control.
        Parent()->InvalidateArea(old);
        Parent()->InvalidateArea(BoundsRect());
    }
}

void GraphicControl::VisibilityChanged() {
    // Goes to the parent's area in either direction, since a control just hidden must be painted
    // over too.
    if (Parent()) Parent()->InvalidateArea(BoundsRect());
}

void GraphicControl::StyleChanged(Aspect aspect) {
    // A cursor change alters no pixels.
    if (aspect != Aspect::Cursor) Invalidate();
}

WinControl::~WinControl() {
    // The peer goes first, while the children and the rest of this object still exist. The
    // children are not deleted, only detached, so their own destructors will not reach back into
    // this one.
    peer_.reset();
    for (Control* c : children_) c->parent_ = nullptr;
}

Control* WinControl::GraphicChildAt(Point p) const {
    // Later children are painted over earlier ones, so the search starts at the end. A disabled
    // child is passed over and a control beneath it may be found instead.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Control* c = *it;
        if (!c->IsWindowed() && c->Visible() && c->Enabled() && c->BoundsRect().Contains(p)) return c;
    }
    return nullptr;
}

void WinControl::PaintSurface(Canvas& canvas, const Rect& area) {
    // The ground only where no child covers it: a picture over the whole window (the picker's
    // snapshot) leaves nothing to fill.
    std::vector<Rect> covered;
    // Opaque areas are moved into this control's coordinates and clipped to the area being
    // painted; empty ones are left out.
    for (const Control* c : children_)
        if (!c->IsWindowed() && c->Visible())
            if (const Rect opaque = c->OpaqueArea().Offset(c->Left(), c->Top()).Intersect(area);
                !opaque.Empty())
                covered.push_back(opaque);
    if (covered.empty()) {
        canvas.SetViewport({0, 0}, area);
        Paint(canvas);
    } else {
        // The ground is painted once for each uncovered piece, so Paint may run several times or
        // not at all here and must not count on a single call.
        for (const Rect& part : Without(area, covered)) {
            canvas.SetViewport({0, 0}, part);
            Paint(canvas);
        }
    }
    for (Control* c : children_) {
        if (c->IsWindowed() || !c->Visible()) continue;
        const Rect clip = c->BoundsRect().Intersect(area);
        if (clip.Empty()) continue;
        // The origin moves to the child's corner and the clip into its coordinates: a child at
        // left 30 that meets the area from 40 to 60 paints its own 10 to 30.
        canvas.SetViewport({c->Left(), c->Top()}, clip.Offset(-c->Left(), -c->Top()));
        c->Paint(canvas);
    }
}

// Each placed child cuts a strip off the remaining room. In a 200 by 100 client area, a Top child
// 20 high gets the full width, a Left child 50 wide then gets rows 20 to 100, and a Client child
// gets what is left, 150 by 80. Children of the same kind are placed in list order, and Client
// children share the same rectangle.
void WinControl::Realign() {
    Rect room = ClientRect();
    auto place = [&](Align kind) {
        for (Control* c : children_) {
            if (c->align_ != kind || !c->visible_) continue;
            Rect r = c->bounds_;
            switch (kind) {
                case Align::Top:
                    r = Rect::FromBounds(room.left, room.top, room.Width(), r.Height());
                    room.top += r.Height();
                    break;
                case Align::Bottom:
                    r = Rect::FromBounds(room.left, room.bottom - r.Height(), room.Width(), r.Height());
                    room.bottom -= r.Height();
                    break;
                case Align::Left:
                    r = Rect::FromBounds(room.left, room.top, r.Width(), room.Height());
                    room.left += r.Width();
                    break;
                case Align::Right:
                    r = Rect::FromBounds(room.right - r.Width(), room.top, r.Width(), room.Height());
                    room.right -= r.Width();
                    break;
                case Align::Client:
                    r = room;
                    break;
                case Align::None:
                    break;
            }
            if (r != c->bounds_) {
                const Rect old = c->bounds_;
                // Written directly, because SetBounds would call Realign on this parent again for
                // a changed size. BoundsChanged still runs, so a windowed child lays out its own
                // children.
                c->bounds_ = r;
                c->BoundsChanged(old);
            }
        }
    };
    // This order lets Top and Bottom span the full width before Left and Right divide the height
    // between them.
    for (Align kind : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) place(kind);
}

void WinControl::BoundsChanged(const Rect& old) {
    NotifyPeer(Aspect::Bounds);
    // Children lie in client coordinates, so moving the window leaves their layout as it is.
    if (old.Width() != Width() || old.Height() != Height()) Realign();
}

void WinControl::VisibilityChanged() {
    // The focus leaves before the widget hides, so the platform never picks a successor itself.
    DropFocusUnlessFocusable();
    NotifyPeer(Aspect::Visible);
}

void WinControl::StyleChanged(Aspect aspect) {
    // The focus leaves before the peer hears of the disabling, as it does before hiding.
    if (aspect == Aspect::Enabled) DropFocusUnlessFocusable();
    NotifyPeer(aspect);
    if (aspect == Aspect::Colour) Invalidate();
}

bool WinControl::CanFocus() const {
    if (!tabStop_) return false;
    for (const Control* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void WinControl::SetFocus() {
    // A form is not a focus target within itself, and without a form the call does nothing.
    if (Form* form = OwnerForm(); form && form != this) form->FocusControl(this, false);
}

void WinControl::DropFocusUnlessFocusable() {
    Form* form = OwnerForm();
    if (!form || form == this) return;
    WinControl* focused = form->ActiveControl();
    if (!focused) return;
    // Walks up from the focused control to see whether the focus lies on this control or inside
    // it. Hiding a panel thus also takes the focus from a box on it, while a focus elsewhere is
    // untouched.
    for (Control* c = focused; c && c != form; c = c->Parent()) {
        if (c != this) continue;
        if (!Visible() || !Enabled()) form->FocusControl(nullptr, false);
        return;
    }
}

// Appending makes the newcomer the topmost child.
void WinControl::AddChild(Control* child) { children_.push_back(child); }

void WinControl::RemoveChild(Control* child) { std::erase(children_, child); }

}  // namespace tk
