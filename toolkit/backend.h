#pragma once

#include <memory>
#include <string_view>

#include "toolkit/drawing/bitmap.h"
#include "toolkit/drawing/font.h"
#include "toolkit/geometry.h"
#include "toolkit/peer.h"
#include "toolkit/screen/screen_source.h"

namespace tk {

class Form;
class PopupMenu;
class Timer;
class WinControl;

// What a platform provides to realise the model. Input comes back through dispatch.h.
class Backend {
public:
    virtual ~Backend() = default;

    // Realises one windowed control; called for a form and then its windowed descendants.
    [[nodiscard]] virtual std::unique_ptr<Peer> CreatePeer(WinControl& control) = 0;
    [[nodiscard]] virtual Size TextExtent(const Font& font, std::string_view text) = 0;

    // The primary monitor's size in logical pixels.
    [[nodiscard]] virtual Size ScreenSize() = 0;
    // Logical pixels per inch.
    [[nodiscard]] virtual int ScreenPixelsPerInch() = 0;
    // The screen's own pixels per logical pixel across: 1, or more on a high-density screen.
    [[nodiscard]] virtual double ScreenPixelRatio() = 0;
    // How the screen's pixels and the pointer are read here.
    [[nodiscard]] virtual ScreenSource& Source() = 0;
    // Moves the pointer's hot spot to the screen pixel `pixel` (the screen's own pixels), kept on the
    // screen; the windows hear of it as of a move by the user.
    virtual void WarpPointer(Point pixel) = 0;
    // Redraws what shows program cursor `number` after the table entry changed.
    virtual void CursorChanged(int number) = 0;

    virtual void SetClipboardText(std::string_view text) = 0;
    virtual void ShellOpen(std::string_view text) = 0;
    // Runs the font dialog starting from `font`; on confirmation stores the choice there.
    [[nodiscard]] virtual bool RunFontDialog(Font& font) = 0;
    // Opens `menu` at `screen`; a choice comes back through MenuChosen().
    virtual void Popup(PopupMenu& menu, Point screen) = 0;
    // Returns once `form` is no longer visible.
    virtual void RunModal(Form& form) = 0;
    // Starts, stops or re-times the timer as its state says.
    virtual void TimerChanged(Timer& timer) = 0;

    virtual void SetTitle(std::string_view title) = 0;
    // Draws the windows shown so far without waiting for the message loop; runs no input handler.
    virtual void DrawShown() = 0;
    // Runs the message loop until Quit().
    virtual void RunLoop() = 0;
    virtual void Quit() = 0;
    // Ends the process at once with `code`.
    virtual void EndProcess(int code) = 0;
};

}  // namespace tk
