#pragma once

#include <string>

#include "toolkit/controls/control.h"

namespace tk {

// A line of text; by default sized to its text from the backend's metrics and transparent.
class Label : public GraphicControl {
public:
    Label() { SetColour(kButtonFace); }

    [[nodiscard]] const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    void SetAutoSize(bool autoSize);
    void SetTransparent(bool transparent);
    void SetFont(const Font& font) override;

    void Paint(Canvas& canvas) override;

private:
    void AdjustSize();

    std::string caption_;
    bool autoSize_ = true;
    bool transparent_ = true;
};

}  // namespace tk
