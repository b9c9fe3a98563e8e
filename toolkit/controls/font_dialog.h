#pragma once

#include "toolkit/drawing/font.h"

namespace tk {

// The platform's font dialog. It starts from its own font: the first time its initial font,
// afterwards the last confirmed choice.
class FontDialog {
public:
    [[nodiscard]] const Font& GetFont() const { return font_; }
    void SetFont(const Font& font) { font_ = font; }
    // Runs the dialog modally; returns whether the user confirmed.
    bool Execute();

private:
    Font font_;
};

}  // namespace tk
