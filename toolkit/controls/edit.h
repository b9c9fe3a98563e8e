#pragma once

#include <functional>
#include <string>

#include "toolkit/controls/control.h"

namespace tk {

// A one-line text box.
class Edit : public WinControl {
public:
    Edit() {
        SetColour(kWhite);
        SetTabStop(true);
    }

    [[nodiscard]] const std::string& Text() const { return text_; }
    // Upper-cased when the box is upper-case; empties the selection. Typing that upper-casing
    // changes is shown again even when the stored text stays the same.
    void SetText(std::string text);

    void SetUpperCase(bool upper);
    [[nodiscard]] bool UpperCase() const { return upper_; }
    // Whether focus from the keyboard (not a left click on the box) selects the whole text.
    void SetAutoSelect(bool autoSelect);
    [[nodiscard]] bool AutoSelect() const { return autoSelect_; }

    void SelectAll();
    void SetSelection(int start, int length);
    [[nodiscard]] int SelStart() const { return selStart_; }
    [[nodiscard]] int SelLength() const { return selLength_; }
    [[nodiscard]] std::string SelectedText() const;
    // Puts the selected text on the clipboard; the result is not examined.
    void CopyToClipboard() const;

    void Entered(bool byClick) override;
    void KeyDown(int key, ShiftState shift) override;

    // Entries of the window's own that follow the platform's standard ones (Undo, Cut, Copy, Paste,
    // Delete, Select All) in the box's context menu; none by default.
    [[nodiscard]] PopupMenu* ExtraMenu() const { return extraMenu_; }
    void SetExtraMenu(PopupMenu* menu) { extraMenu_ = menu; }

    // The keys the box itself does not use (Return) while it holds the focus.
    std::function<void(int key, ShiftState shift)> OnKeyDown;

private:
    std::string text_;
    bool upper_ = false;
    bool autoSelect_ = true;
    int selStart_ = 0;
    int selLength_ = 0;
    PopupMenu* extraMenu_ = nullptr;
};

}  // namespace tk
