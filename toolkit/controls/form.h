#pragma once

#include <functional>
#include <optional>
#include <string>

#include "toolkit/controls/control.h"
#include "toolkit/drawing/region.h"

namespace tk {

class Canvas;

// What happens to a window after its close handler: hidden, or left as it is.
enum class CloseAction { None, Hide };

enum class FormPosition { Designed, ScreenCenter };

// A top-level window. Its bounds are in screen coordinates; with no border the client
// area is the whole window.
class Form : public WinControl {
public:
    Form();

    [[nodiscard]] const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    [[nodiscard]] bool Borderless() const { return borderless_; }
    void SetBorderless(bool borderless);
    [[nodiscard]] bool StayOnTop() const { return stayOnTop_; }
    void SetStayOnTop(bool stayOnTop);
    void SetBorderIcons(bool shown);
    [[nodiscard]] bool BorderIcons() const { return borderIcons_; }
    // A window laid over the whole screen for a while (a snapshot to pick from): the window system
    // lists it in no taskbar or pager and never takes it for a full-screen window, unless it is the
    // sole window where only an active window hears the keys.
    [[nodiscard]] bool ScreenCover() const { return screenCover_; }
    void SetScreenCover(bool cover);
    // The program's only window for the run, with no other of its own to stay active beside it. Where
    // the window system gives the keys only to an active window, a screen cover then is its full-screen
    // window, made active while it covers the desktop.
    [[nodiscard]] bool SoleWindow() const { return soleWindow_; }
    void SetSoleWindow(bool sole);
    void SetPosition(FormPosition position) { position_ = position; }
    // The icon, as the name of a picture resource.
    void SetIconResource(std::string name) { icon_ = std::move(name); }
    [[nodiscard]] const std::string& IconResource() const { return icon_; }

    // Shows the window, brings it to the front and makes it the active window.
    void Show();
    void Hide();
    // Runs OnClose and then does what it decided; a secondary window hides by default.
    void Close();
    // Shows the window modally; returns once it is closed.
    void ShowModal();
    [[nodiscard]] bool Modal() const { return modal_; }
    void BringToFront();
    [[nodiscard]] bool Active() const;

    [[nodiscard]] int PixelsPerInch() const;

    // The window's shape; points outside it never reach the window.
    void SetRegion(const Region& region);
    [[nodiscard]] const std::optional<Region>& GetRegion() const { return region_; }
    [[nodiscard]] const std::optional<RegionMask>& Mask() const { return mask_; }

    // A surface for drawing straight onto the window, kept until it next repaints.
    [[nodiscard]] Canvas* DirectCanvas() const;

    // The control holding the keyboard focus inside the window; null while the window itself
    // holds it. The first control in tab order takes it when the window shows without one.
    [[nodiscard]] WinControl* ActiveControl() const { return activeControl_; }
    // Moves the focus to `control` (null: the window itself), if it can take it; a control that
    // newly gets it hears whether a left-button press on it gave it.
    void FocusControl(WinControl* control, bool byClick);
    // The controls Tab visits, in order: those that can take the focus.
    [[nodiscard]] std::vector<WinControl*> TabOrderList();
    // Moves the focus to the next control in tab order (the previous one backwards), wrapping.
    void SelectNext(bool forward);

    std::function<void()> OnCreate;
    std::function<void()> OnActivate;
    std::function<void()> OnResize;
    // Runs when the top-left corner moved, by the program or the user (perhaps onto another monitor).
    std::function<void()> OnMove;
    std::function<void(CloseAction&)> OnClose;
    std::function<void(int key, ShiftState shift)> OnKeyDown;
    // Given the default answer (HTCLIENT for the window's surface), returns the answer to use.
    std::function<int(int defaultAnswer)> OnHitTest;

    void Paint(Canvas& canvas) override;

protected:
    void BoundsChanged(const Rect& old) override;
    void VisibilityChanged() override;

private:
    friend class Application;
    friend void Activated(Form& form);

    std::string caption_;
    bool borderless_ = false;
    bool stayOnTop_ = false;
    bool borderIcons_ = true;
    bool screenCover_ = false;
    bool soleWindow_ = false;
    bool modal_ = false;
    FormPosition position_ = FormPosition::Designed;
    std::string icon_;
    std::optional<Region> region_;
    std::optional<RegionMask> mask_;
    WinControl* activeControl_ = nullptr;
};

}  // namespace tk
