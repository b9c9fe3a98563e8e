/*
 * Holds the text, case rule and selection of a one-line box and tells the peer which aspect
 * changed. Text passes through SetText, which applies the case rule and puts the caret at the end.
 * Selection positions count bytes of text_, and SetSelection keeps them in range so that
 * SelectedText can cut its substring directly.
 */
#include "toolkit/controls/edit.h"

#include <algorithm>

#include "toolkit/application.h"

namespace tk {

void Edit::SetText(std::string text) {
    const std::string given = upper_ ? text : std::string();
    if (upper_)
        std::ranges::transform(text, text.begin(), [](char c) {
            // Only a to z change; bytes of other letters pass through as they are.
            return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        });
    if (text == text_) {
        // The box may show the lower-case letters just typed over the same stored text.
        if (upper_ && given != text_) NotifyPeer(Aspect::Text);
        return;
    }
    text_ = std::move(text);
    selStart_ = static_cast<int>(text_.size());
    selLength_ = 0;
    NotifyPeer(Aspect::Text);
}

void Edit::SetUpperCase(bool upper) {
    upper_ = upper;
    NotifyPeer(Aspect::Style);
    if (upper_) SetText(text_);
}

void Edit::SetAutoSelect(bool autoSelect) {
    autoSelect_ = autoSelect;
    NotifyPeer(Aspect::Style);
}

void Edit::Entered(bool byClick) {
    if (autoSelect_ && !byClick) SelectAll();
}

void Edit::KeyDown(int key, ShiftState shift) {
    if (OnKeyDown) OnKeyDown(key, shift);
}

void Edit::SelectAll() { SetSelection(0, static_cast<int>(text_.size())); }

void Edit::SetSelection(int start, int length) {
    const int size = static_cast<int>(text_.size());
    selStart_ = std::clamp(start, 0, size);
    // In a text of 5 bytes, start 3 and length 9 select the last 2.
    selLength_ = std::clamp(length, 0, size - selStart_);
    NotifyPeer(Aspect::Selection);
}

std::string Edit::SelectedText() const {
    return text_.substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
}

void Edit::CopyToClipboard() const { App().Clipboard().SetText(SelectedText()); }

}  // namespace tk
