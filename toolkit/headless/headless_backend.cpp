#include "toolkit/headless/headless_backend.h"

#include <algorithm>

#include "toolkit/application.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/timer.h"
#include "toolkit/dispatch.h"
#include "toolkit/drawing/bitmap_canvas.h"
#include "toolkit/drawing/fixed_text_metrics.h"
#include "toolkit/screen/desktop.h"
#include "toolkit/screen/pixel_ratio.h"

namespace tk {

namespace {

constexpr ColourValue kScrollTrack = Rgb(224, 224, 224);
constexpr ColourValue kScrollThumb = Rgb(128, 128, 128);
constexpr int kThumbWidth = 8;

class HeadlessPeer final : public Peer {
public:
    explicit HeadlessPeer(WinControl& control) : control_(control) {
        if (auto* form = dynamic_cast<Form*>(&control)) {
            surface_ = Bitmap(form->Width(), form->Height(), form->Colour());
            canvas_.emplace(surface_);
        }
    }

    void Changed(Aspect aspect) override {
        ++changes_[aspect];
        if (aspect == Aspect::Bounds && canvas_ &&
            (surface_.Width() != control_.Width() || surface_.Height() != control_.Height())) {
            Bitmap grown(control_.Width(), control_.Height(), control_.Colour());
            for (int y = 0; y < std::min(grown.Height(), surface_.Height()); ++y)
                for (int x = 0; x < std::min(grown.Width(), surface_.Width()); ++x)
                    grown.SetPixel(x, y, surface_.Pixel(x, y));
            surface_ = std::move(grown);
            canvas_.emplace(surface_);
        }
    }
    void Invalidate(const Rect&) override {}
    void BeginCaptionDrag(Point) override { ++captionDrags_; }
    Canvas* DirectCanvas() override {
        if (!canvas_) return nullptr;
        canvas_->SetViewport({0, 0}, surface_.Bounds());
        return &*canvas_;
    }

    [[nodiscard]] const Bitmap& Surface() const { return surface_; }
    [[nodiscard]] int Changes(Aspect aspect) const {
        const auto it = changes_.find(aspect);
        return it == changes_.end() ? 0 : it->second;
    }
    [[nodiscard]] int CaptionDrags() const { return captionDrags_; }

private:
    WinControl& control_;
    std::map<Aspect, int> changes_;
    int captionDrags_ = 0;
    Bitmap surface_;
    std::optional<BitmapCanvas> canvas_;
};

const HeadlessPeer* PeerOf(const WinControl& control) {
    return dynamic_cast<const HeadlessPeer*>(control.GetPeer());
}

void PaintNative(WinControl& control, Canvas& canvas) {
    const Rect r = control.ClientRect();
    if (auto* bar = dynamic_cast<ScrollBar*>(&control)) {
        canvas.FillRect(r, kScrollTrack);
        const int span = std::max(1, bar->Max() - bar->Min());
        const int x = (r.Width() - kThumbWidth) * (bar->Position() - bar->Min()) / span;
        canvas.FillRect(Rect::FromBounds(x, 0, kThumbWidth, r.Height()), kScrollThumb);
    } else if (auto* edit = dynamic_cast<Edit*>(&control)) {
        canvas.FillRect(r, edit->Colour());
        canvas.Text({2, 2}, edit->Text(), edit->GetFont());
    } else if (auto* memo = dynamic_cast<Memo*>(&control)) {
        canvas.FillRect(r, memo->Colour());
        canvas.Text({2, 2}, memo->Text(), memo->GetFont());
    } else {
        control.PaintSurface(canvas, r);
    }
}

// Each windowed control paints its own surface, as a native window would, and is copied in at
// its place, clipped to its parents.
void RenderInto(WinControl& control, Bitmap& target, Point origin, const Rect& clip) {
    Bitmap own(control.Width(), control.Height(), control.Colour());
    BitmapCanvas canvas(own);
    canvas.SetViewport({0, 0}, own.Bounds());
    PaintNative(control, canvas);
    for (int y = clip.top; y < clip.bottom; ++y)
        for (int x = clip.left; x < clip.right; ++x)
            target.SetPixel(x, y, own.Pixel(x - origin.x, y - origin.y));
    for (Control* child : control.Children()) {
        if (!child->IsWindowed() || !child->Visible()) continue;
        const Point at{origin.x + child->Left(), origin.y + child->Top()};
        const Rect childClip = Rect::FromBounds(at.x, at.y, child->Width(), child->Height()).Intersect(clip);
        if (!childClip.Empty()) RenderInto(*static_cast<WinControl*>(child), target, at, childClip);
    }
}

// The window under the logical screen point `at`, as a window system stacks them.
Form* FormAt(Point at) {
    const auto& forms = App().Forms();
    const auto contains = [at](const Form& form) { return form.Visible() && form.BoundsRect().Contains(at); };
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if ((*it)->StayOnTop() && contains(**it)) return it->get();
    Form* active = App().ActiveForm();
    if (active && contains(*active)) return active;
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (contains(**it)) return it->get();
    return nullptr;
}

// The innermost shown windowed control of `parent` under `p` (in its coordinates), with `p` made
// its own; windowed controls placed later lie on top.
WinControl& WindowedAt(WinControl& parent, Point& p) {
    const auto& children = parent.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Control* child = *it;
        if (!child->IsWindowed() || !child->Visible() || !child->BoundsRect().Contains(p)) continue;
        p = {p.x - child->Left(), p.y - child->Top()};
        return WindowedAt(*static_cast<WinControl*>(child), p);
    }
    return parent;
}

}  // namespace

HeadlessBackend::HeadlessBackend() = default;

void HeadlessBackend::TickTimers() {
    const std::vector<Timer*> due = running_;
    for (Timer* timer : due)
        if (std::ranges::find(running_, timer) != running_.end()) TimerTick(*timer);
}

const Bitmap& HeadlessBackend::DirectSurface(const Form& form) {
    static const Bitmap none;
    const HeadlessPeer* peer = PeerOf(form);
    return peer ? peer->Surface() : none;
}

Bitmap HeadlessBackend::Render(Form& form) {
    Bitmap picture(form.Width(), form.Height(), form.Colour());
    RenderInto(form, picture, {0, 0}, picture.Bounds());
    return picture;
}

int HeadlessBackend::ChangeCount(const WinControl& control, Aspect aspect) {
    const HeadlessPeer* peer = PeerOf(control);
    return peer ? peer->Changes(aspect) : 0;
}

int HeadlessBackend::CaptionDrags(const Form& form) {
    const HeadlessPeer* peer = PeerOf(form);
    return peer ? peer->CaptionDrags() : 0;
}

std::unique_ptr<Peer> HeadlessBackend::CreatePeer(WinControl& control) {
    return std::make_unique<HeadlessPeer>(control);
}

Size HeadlessBackend::TextExtent(const Font& font, std::string_view text) {
    return FixedTextExtent(font, text);
}

Size HeadlessBackend::ScreenSize() {
    const Rect logical = LogicalCover(Monitors().front().pixels, pixelRatio);
    return {logical.Width(), logical.Height()};
}

int HeadlessBackend::ScreenPixelsPerInch() { return pixelsPerInch; }

double HeadlessBackend::ScreenPixelRatio() { return pixelRatio; }

std::vector<Monitor> HeadlessBackend::Monitors() {
    if (!monitors.empty()) return monitors;
    return {{screen.Bounds().Offset(screenOrigin.x, screenOrigin.y), pixelRatio}};
}

Point HeadlessBackend::PointerPixel() { return pointer; }

void HeadlessBackend::WarpPointer(Point pixel) {
    const Rect desktop = BoundingBox(Monitors());
    pointer = {std::clamp(pixel.x, desktop.left, std::max(desktop.left, desktop.right - 1)),
               std::clamp(pixel.y, desktop.top, std::max(desktop.top, desktop.bottom - 1))};
    const Rect logical = LogicalCover(Rect::FromBounds(pointer.x, pointer.y, 1, 1), pixelRatio);
    const Point at{logical.left, logical.top};
    Form* form = FormAt(at);
    if (!form) return;
    Point p{at.x - form->Left(), at.y - form->Top()};
    WinControl& target = WindowedAt(*form, p);
    MouseMove(target, {}, p);
}

Bitmap HeadlessBackend::Snapshot(const Rect& pixels) {
    ++snapshots;
    if (whileSnapshot) whileSnapshot();
    return snapshotRefusal ? Bitmap{} : Read(pixels);
}

Bitmap HeadlessBackend::Read(const Rect& pixels) {
    Bitmap copy(pixels.Width(), pixels.Height(), kBlack);
    if (!screenReadable) return copy;
    for (int y = 0; y < copy.Height(); ++y)
        for (int x = 0; x < copy.Width(); ++x)
            copy.SetPixel(x, y,
                          screen.Pixel(pixels.left + x - screenOrigin.x, pixels.top + y - screenOrigin.y));
    BlackenUncovered(copy, pixels, Monitors());
    return copy;
}

void HeadlessBackend::CursorChanged(int) {}

void HeadlessBackend::SetClipboardText(std::string_view text) {
    if (clipboardWritable) clipboard = std::string(text);
}

void HeadlessBackend::ShellOpen(std::string_view text) { shellLog.emplace_back(text); }

bool HeadlessBackend::RunFontDialog(Font& font) {
    ++fontDialogRuns;
    if (!fontDialog) return false;
    const std::optional<Font> choice = fontDialog(font);
    if (!choice) return false;
    font = *choice;
    return true;
}

void HeadlessBackend::Popup(PopupMenu& menu, Point at) { popups.push_back({&menu, at}); }

void HeadlessBackend::RunModal(Form& form) {
    if (whileModal) whileModal(form);
    if (form.Visible()) form.Hide();
}

void HeadlessBackend::TimerChanged(Timer& timer) {
    std::erase(running_, &timer);
    if (timer.Enabled()) running_.push_back(&timer);
}

void HeadlessBackend::SetTitle(std::string_view text) { title = std::string(text); }

void HeadlessBackend::DrawShown() {
    if (onDrawShown) onDrawShown();
}

void HeadlessBackend::RunLoop() {
    if (onRunLoop) onRunLoop();
}

void HeadlessBackend::Quit() { quitRequested = true; }

void HeadlessBackend::EndProcess(int code) { exitCode = code; }

}  // namespace tk
