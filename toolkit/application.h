#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/backend.h"
#include "toolkit/controls/form.h"
#include "toolkit/drawing/xpm.h"
#include "toolkit/screen/desktop.h"
#include "toolkit/screen/logical_desktop.h"

namespace tk {

// A cursor picture with its hot spot; #FF00FF pixels invert the screen where the platform can.
struct CursorShape {
    XpmPicture picture;
    std::string resource = {};  // the name it was loaded by, so a platform can load its own copy
};
using CursorHandle = std::shared_ptr<const CursorShape>;

// Looks up a compiled-in XPM picture by resource name; nullptr when unknown.
using ResourceLookup = std::function<const char* const*(std::string_view name)>;

// The screen's size, resolution, monitors, pointer, pixels and the table of cursors by number. Sizes
// and positions are logical pixels; the screen's own pixels are asked for by name
// (toolkit/screen/pixel_ratio.h). The desktop is every monitor; the screen's size is the primary one's.
class Screen {
public:
    explicit Screen(Backend& backend) : backend_(backend) {}
    [[nodiscard]] Size ScreenSize() const { return backend_.ScreenSize(); }
    [[nodiscard]] int Width() const { return ScreenSize().width; }
    [[nodiscard]] int Height() const { return ScreenSize().height; }
    // Logical pixels per inch.
    [[nodiscard]] int PixelsPerInch() const { return backend_.ScreenPixelsPerInch(); }
    [[nodiscard]] double PixelRatio() const { return backend_.ScreenPixelRatio(); }
    [[nodiscard]] std::vector<Monitor> Monitors() const { return backend_.Source().Monitors(); }
    // The primary monitor, in logical pixels.
    [[nodiscard]] Rect Primary() const;
    // The logical rectangle of the monitor that a window at `logical` is on; the primary's when none.
    [[nodiscard]] Rect MonitorOf(const Rect& logical) const;
    // The screen pixels per logical pixel of that monitor.
    [[nodiscard]] double PixelRatioOf(const Rect& logical) const;
    // The window that covers every monitor one for one (toolkit/screen/logical_desktop.h).
    [[nodiscard]] Cover DesktopCover() const;
    // The screen pixels of the desktop's cover: every monitor's bounding box, perhaps a pixel more.
    [[nodiscard]] Rect DesktopPixels() const { return DesktopCover().pixels; }
    // Where a window lies to cover the desktop, in logical pixels.
    [[nodiscard]] Rect Desktop() const { return DesktopCover().logical; }
    [[nodiscard]] Point PointerPixel() const { return backend_.Source().PointerPixel(); }
    // The pointer's screen pixel for a caller that asks at every tick of a timer; it may be as the
    // pointer was at the previous tick (ScreenSource::FollowPointerPixel).
    [[nodiscard]] Point FollowPointerPixel() const { return backend_.Source().FollowPointerPixel(); }
    // A frozen copy of the screen pixels in `pixels`, as a picture of the desktop cover's pixel ratio.
    // Pixels no monitor shows are black. Empty when the platform would give none.
    [[nodiscard]] Bitmap Snapshot(const Rect& pixels) const;
    // The screen's `pixels` stop changing where they can, until Thaw (ScreenSource::Freeze).
    void Freeze(const Rect& pixels) const { backend_.Source().Freeze(pixels); }
    void Thaw() const { backend_.Source().Thaw(); }
    // Why the last snapshot came back empty, in a few words for the user; empty when it did not.
    [[nodiscard]] std::string SnapshotFailure() const { return backend_.Source().SnapshotFailure(); }
    // The live screen pixels of a small rectangle, likewise.
    [[nodiscard]] Bitmap Read(const Rect& pixels) const;
    // Moves the pointer's hot spot to a screen pixel, as the user's hand would.
    void WarpPointer(Point pixel) { backend_.WarpPointer(pixel); }
    // The screen pixel under the hot spot at a mouse event on the desktop cover's logical point `at`.
    // On a dense screen the point covers several; the pointer tells which, while it is still near it.
    [[nodiscard]] Point PixelAt(Point at) const;
    // The first screen pixel of the desktop cover's logical point `at`.
    [[nodiscard]] Point FirstPixelAt(Point at) const { return FirstPixelInCover(DesktopCover(), at); }
    // The desktop cover's logical point over the screen pixel `pixel`.
    [[nodiscard]] Point LogicalAt(Point pixel) const { return LogicalInCover(DesktopCover(), pixel); }

    // Runs when a monitor came, went, moved or changed its scale; the backend calls MonitorsChanged().
    std::function<void()> OnMonitorsChanged;
    void MonitorsChanged() {
        if (OnMonitorsChanged) OnMonitorsChanged();
    }

    void SetCursor(int number, CursorHandle cursor);
    // The program cursor under `number`, or nullptr for standard and unknown numbers.
    [[nodiscard]] const CursorShape* Cursor(int number) const;

private:
    Backend& backend_;
    std::map<int, CursorHandle> cursors_;
    mutable bool saidPartialCover_ = false;
};

class Clipboard {
public:
    explicit Clipboard(Backend& backend) : backend_(backend) {}
    void SetText(std::string_view text) { backend_.SetClipboardText(text); }

private:
    Backend& backend_;
};

// The program: its windows in creation order, its services and its message loop.
class Application {
public:
    explicit Application(Backend& backend, ResourceLookup resources = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void SetTitle(std::string title);
    [[nodiscard]] const std::string& Title() const { return title_; }

    // Creates a window, sets `reference` to it before its create handler runs, runs that
    // handler and realises the window. The first window created is the main window.
    template <class T>
    void CreateForm(T*& reference) {
        auto form = std::make_unique<T>();
        reference = form.get();
        Adopt(std::move(form));
    }
    [[nodiscard]] Form* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    [[nodiscard]] const std::vector<std::unique_ptr<Form>>& Forms() const { return forms_; }

    // Shows the main window and has it drawn, before the message loop handles any input.
    void ShowMainForm();
    // Shows the main window, if not yet shown, and runs the message loop until Terminate().
    void Run();
    // Runs the message loop until Terminate() leaving the main window hidden, for a program that shows
    // another window on its own.
    void RunWithoutMainForm();
    void Terminate();
    // Ends the process at once with `code`; nothing is asked and no window is closed.
    void EndProcess(int code);
    // Whether the program is ending (Terminate or EndProcess): a handler that waited in the message
    // loop meanwhile leaves the windows as they are.
    [[nodiscard]] bool Terminated() const { return terminated_; }

    [[nodiscard]] Form* ActiveForm() const { return active_; }
    // Runs the new active window's OnActivate when the active window changes.
    void SetActiveForm(Form* form);

    [[nodiscard]] CursorHandle LoadCursor(std::string_view resource) const;
    [[nodiscard]] Bitmap LoadPicture(std::string_view resource) const;

    [[nodiscard]] Backend& GetBackend() const { return backend_; }
    [[nodiscard]] Screen& GetScreen() { return screen_; }
    [[nodiscard]] tk::Clipboard& Clipboard() { return clipboard_; }
    void ShellOpen(std::string_view text) { backend_.ShellOpen(text); }

private:
    void Adopt(std::unique_ptr<Form> form);

    Backend& backend_;
    ResourceLookup resources_;
    Screen screen_;
    tk::Clipboard clipboard_;
    std::string title_;
    std::vector<std::unique_ptr<Form>> forms_;
    Form* active_ = nullptr;
    bool terminated_ = false;
};

// The one application of the program.
[[nodiscard]] Application& App();

// The size of `text` in `font`, by the backend's metrics (fixed ones when no application runs).
[[nodiscard]] Size TextExtent(const Font& font, std::string_view text);

}  // namespace tk
