#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/backend.h"
#include "toolkit/drawing/bitmap.h"

namespace tk {

class Form;

// A backend with no display, for tests: a fake screen bitmap and pointer, an in-memory
// clipboard, a log of shell requests, fixed text metrics (toolkit/fixed_text_metrics.h),
// timer ticks on demand and scripted dialog and modal answers.
class HeadlessBackend final : public Backend, public ScreenSource {
public:
    struct PopupRecord {
        PopupMenu* menu = nullptr;
        Point screen;
    };

    HeadlessBackend();

    // The fake desktop in the screen's own pixels, its top-left pixel at `screenOrigin`.
    Bitmap screen{1920, 1080, kWhite};
    Point screenOrigin;
    // The monitors, the primary first; none: one monitor showing all of `screen`. The primary's size
    // over the pixel ratio is the screen size.
    std::vector<Monitor> monitors;
    double pixelRatio = 1.0;
    int pixelsPerInch = 96;  // logical pixels per inch
    // The screen pixel under the pointer's hot spot.
    Point pointer;
    // When false, the screen reads black, as a screen that cannot be read.
    bool screenReadable = true;
    // When set, snapshots come back empty with this reason, as from a desktop that refuses them.
    std::optional<std::string> snapshotRefusal;
    // Runs within each snapshot, before the screen is copied, as the message loop runs while a desktop
    // is asked for a screenshot; the snapshots asked for so far.
    std::function<void()> whileSnapshot;
    int snapshots = 0;
    // The screen's pixels frozen and not thawed yet (ScreenSource::Freeze); the freezes so far.
    std::optional<Rect> frozen;
    int freezes = 0;

    std::string clipboard;
    bool clipboardWritable = true;
    std::vector<std::string> shellLog;

    // Answers the font dialog: the chosen font, or nothing for cancel. Unset: cancel.
    std::function<std::optional<Font>(const Font& start)> fontDialog;
    int fontDialogRuns = 0;
    // Runs while a form is shown modally; the form stays modal until the script closes it.
    std::function<void(Form&)> whileModal;
    std::vector<PopupRecord> popups;

    // Run where the program has the windows shown so far drawn, and where its message loop runs.
    std::function<void()> onDrawShown;
    std::function<void()> onRunLoop;

    std::string title;
    bool quitRequested = false;
    std::optional<int> exitCode;

    // Ticks every running timer once, in the order they were started.
    void TickTimers();
    [[nodiscard]] const std::vector<Timer*>& RunningTimers() const { return running_; }

    // The pixels drawn on the form through its direct canvas (the form's size, ground-coloured).
    [[nodiscard]] static const Bitmap& DirectSurface(const Form& form);
    // The form as it would show: its ground, graphic controls and simply drawn native controls.
    [[nodiscard]] static Bitmap Render(Form& form);
    // How often the peer of `control` was told of `aspect`.
    [[nodiscard]] static int ChangeCount(const WinControl& control, Aspect aspect);
    [[nodiscard]] static int CaptionDrags(const Form& form);

    std::unique_ptr<Peer> CreatePeer(WinControl& control) override;
    Size TextExtent(const Font& font, std::string_view text) override;
    Size ScreenSize() override;
    int ScreenPixelsPerInch() override;
    double ScreenPixelRatio() override;
    ScreenSource& Source() override { return *this; }
    std::vector<Monitor> Monitors() override;
    Point PointerPixel() override;
    Bitmap Snapshot(const Rect& pixels) override;
    void Freeze(const Rect& pixels) override {
        frozen = pixels;
        ++freezes;
    }
    void Thaw() override { frozen.reset(); }
    std::string SnapshotFailure() const override { return snapshotRefusal.value_or(""); }
    Bitmap Read(const Rect& pixels) override;
    // Moves the fake pointer and hands the move to the window under it: stay-on-top windows lie
    // above the others, the active window above the other ordinary ones.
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
    std::vector<Timer*> running_;
};

}  // namespace tk
