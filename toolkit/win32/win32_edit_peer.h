#pragma once

#include "toolkit/controls/edit.h"
#include "toolkit/win32/win32_window_peer.h"

namespace tk::win32 {

// An edit as a native one-line EDIT control; ES_UPPERCASE for the upper-case ones.
class EditPeer final : public WindowPeer {
public:
    EditPeer(Edit& edit, PeerContext context, HWND parent);
    ~EditPeer() override;
    bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    void Apply(Aspect aspect) override;
    bool Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void ApplyText();
    void ApplySelection();
    void ApplyColour();

    Edit& edit_;
    bool pushing_ = false;  // the model is setting the text: the edit's report is no typing
    HBRUSH ground_ = nullptr;
};

// The UTF-16 length of the first `bytes` bytes of UTF-8 `text`.
[[nodiscard]] int Utf16Length(std::string_view text, int bytes);

}  // namespace tk::win32
