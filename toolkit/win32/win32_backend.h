#pragma once

#include <memory>

#include "toolkit/backend.h"

namespace tk {

class WinControl;

namespace win32 {
class Win32Cursors;
class Win32Fonts;
class Win32Timers;
class Win32Tooltips;
}  // namespace win32

// The native Windows backend: realises the model with Win32 windows and GDI.
class Win32Backend final : public Backend {
public:
    Win32Backend();
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    // The window realising `control`, as a handle value, or 0 when it has none (for tests).
    [[nodiscard]] static void* WindowOf(const WinControl& control);

    std::unique_ptr<Peer> CreatePeer(WinControl& control) override;
    Size TextExtent(const Font& font, std::string_view text) override;
    Size ScreenSize() override;
    int ScreenPixelsPerInch() override;
    double ScreenPixelRatio() override;
    ScreenSource& Source() override;
    void WarpPointer(Point pixel) override;
    void CursorChanged(int number) override;
    void SetClipboardText(std::string_view text) override;
    void ShellOpen(std::string_view text) override;
    bool RunFontDialog(Font& font) override;
    void Popup(PopupMenu& menu, Point screen) override;
    void RunModal(Form& form) override;
    void TimerChanged(Timer& timer) override;
    void SetTitle(std::string_view title) override;
    void DrawShown() override;
    void RunLoop() override;
    void Quit() override;
    void EndProcess(int code) override;

private:
    struct Helper;  // the hidden window that owns timers, menus and the clipboard

    [[nodiscard]] void* OwnerWindow() const;

    std::unique_ptr<Helper> helper_;
    std::unique_ptr<win32::Win32Fonts> fonts_;
    std::unique_ptr<win32::Win32Cursors> cursors_;
    std::unique_ptr<win32::Win32Tooltips> tooltips_;
    std::unique_ptr<win32::Win32Timers> timers_;
    std::unique_ptr<ScreenSource> source_;
};

}  // namespace tk
