#pragma once

#include <string>

#include "toolkit/control.h"

namespace tk {

// A one-line text box.
class Edit : public WinControl {
public:
    Edit() { SetColour(kWhite); }

    [[nodiscard]] const std::string& Text() const { return text_; }
    // Upper-cased when the box is upper-case; empties the selection.
    void SetText(std::string text);

    void SetUpperCase(bool upper);
    [[nodiscard]] bool UpperCase() const { return upper_; }
    // Whether focus from the keyboard (not a left click on the box) selects the whole text.
    void SetAutoSelect(bool autoSelect);
    [[nodiscard]] bool AutoSelect() const { return autoSelect_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    [[nodiscard]] int TabOrder() const { return tabOrder_; }

    void SelectAll();
    void SetSelection(int start, int length);
    [[nodiscard]] int SelStart() const { return selStart_; }
    [[nodiscard]] int SelLength() const { return selLength_; }
    [[nodiscard]] std::string SelectedText() const;
    // Puts the selected text on the clipboard; the result is not examined.
    void CopyToClipboard() const;

private:
    std::string text_;
    bool upper_ = false;
    bool autoSelect_ = true;
    int tabOrder_ = 0;
    int selStart_ = 0;
    int selLength_ = 0;
};

}  // namespace tk
