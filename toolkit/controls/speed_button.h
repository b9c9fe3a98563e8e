#pragma once

#include <string>

#include "toolkit/controls/control.h"
#include "toolkit/drawing/bitmap.h"

namespace tk {

// A flat button with a glyph or caption. Buttons of one parent sharing a group index
// form a radio group: exactly one of them is down.
class SpeedButton : public GraphicControl {
public:
    // The glyph's bottom-left pixel colour is drawn transparent.
    void SetGlyph(Bitmap glyph);
    void SetCaption(std::string caption);
    [[nodiscard]] const std::string& Caption() const { return caption_; }

    void SetGroupIndex(int group) { group_ = group; }
    [[nodiscard]] int GroupIndex() const { return group_; }
    [[nodiscard]] bool Down() const { return down_; }
    // Putting a grouped button down puts the others of its group up; no click handler runs.
    void SetDown(bool down);

    void MouseDown(MouseButton button, ShiftState shift, Point p) override;
    void MouseUp(MouseButton button, ShiftState shift, Point p) override;
    void MouseMove(ShiftState shift, Point p) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Click() override;

    void Paint(Canvas& canvas) override;

private:
    Bitmap glyph_;
    std::string caption_;
    int group_ = 0;
    bool down_ = false;
    bool pressed_ = false;   // held down by the left button with the pointer over it
    bool tracking_ = false;  // a left press on it is in progress
    bool hot_ = false;
};

}  // namespace tk
