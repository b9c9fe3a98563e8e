#include "toolkit/application.h"

#include <cassert>
#include <cstdio>

#include "toolkit/drawing/fixed_text_metrics.h"

namespace tk {

namespace {
Application* theApplication = nullptr;

void Realise(Backend& backend, WinControl& control) {
    control.SetPeer(backend.CreatePeer(control));
    for (Control* child : control.Children())
        if (child->IsWindowed()) Realise(backend, *static_cast<WinControl*>(child));
}
}  // namespace

Rect Screen::Primary() const { return LogicalGeometry(Monitors().front()); }

Rect Screen::MonitorOf(const Rect& logical) const {
    const std::vector<Monitor> monitors = Monitors();
    const int on = MonitorForWindow(monitors, logical, -1);
    return LogicalGeometry(monitors[static_cast<std::size_t>(on < 0 ? 0 : on)]);
}

double Screen::PixelRatioOf(const Rect& logical) const {
    const std::vector<Monitor> monitors = Monitors();
    const int on = MonitorForWindow(monitors, logical, -1);
    return monitors[static_cast<std::size_t>(on < 0 ? 0 : on)].pixelRatio;
}

Cover Screen::DesktopCover() const {
    const std::vector<Monitor> monitors = Monitors();
    const Cover cover = CoverOf(monitors, BoundingBox(monitors));
    if (!cover.whole && !saidPartialCover_)
        std::fprintf(stderr,
                     "huewick: the monitors' scales differ so that no one window covers them all; the picker "
                     "covers the primary monitor\n");
    saidPartialCover_ = saidPartialCover_ || !cover.whole;
    return cover;
}

Bitmap Screen::Snapshot(const Rect& pixels) const {
    Bitmap copy = backend_.Source().Snapshot(pixels);
    copy.SetPixelRatio(DesktopCover().ratio);
    return copy;
}

Bitmap Screen::Read(const Rect& pixels) const {
    Bitmap copy = backend_.Source().Read(pixels);
    copy.SetPixelRatio(PixelRatio());
    return copy;
}

Point Screen::PixelAt(Point at) const {
    const Cover cover = DesktopCover();
    // One pixel a point: the pointer need not be asked.
    if (cover.ratio == 1.0) return FirstPixelInCover(cover, at);
    return PixelInCover(cover, at, PointerPixel());
}

void Screen::SetCursor(int number, CursorHandle cursor) {
    cursors_[number] = std::move(cursor);
    backend_.CursorChanged(number);
}

const CursorShape* Screen::Cursor(int number) const {
    const auto it = cursors_.find(number);
    return it == cursors_.end() ? nullptr : it->second.get();
}

Application::Application(Backend& backend, ResourceLookup resources)
    : backend_(backend), resources_(std::move(resources)), screen_(backend), clipboard_(backend) {
    assert(theApplication == nullptr);
    theApplication = this;
}

Application::~Application() {
    forms_.clear();
    theApplication = nullptr;
}

void Application::SetTitle(std::string title) {
    title_ = std::move(title);
    backend_.SetTitle(title_);
}

void Application::Adopt(std::unique_ptr<Form> form) {
    Form& f = *form;
    forms_.push_back(std::move(form));
    if (f.OnCreate) f.OnCreate();
    Realise(backend_, f);
}

void Application::ShowMainForm() {
    if (Form* main = MainForm()) main->Show();
    backend_.DrawShown();
}

void Application::Run() {
    if (Form* main = MainForm(); main && !main->Visible()) main->Show();
    backend_.RunLoop();
}

void Application::RunWithoutMainForm() { backend_.RunLoop(); }

void Application::Terminate() {
    terminated_ = true;
    backend_.Quit();
}

void Application::EndProcess(int code) {
    terminated_ = true;
    backend_.EndProcess(code);
}

void Application::SetActiveForm(Form* form) {
    if (form == active_) return;
    active_ = form;
    if (form && form->OnActivate) form->OnActivate();
}

CursorHandle Application::LoadCursor(std::string_view resource) const {
    const char* const* xpm = resources_ ? resources_(resource) : nullptr;
    if (!xpm) return nullptr;
    return std::make_shared<const CursorShape>(CursorShape{ParseXpm(xpm), std::string(resource)});
}

Bitmap Application::LoadPicture(std::string_view resource) const {
    const char* const* xpm = resources_ ? resources_(resource) : nullptr;
    return xpm ? ParseXpm(xpm).pixels : Bitmap();
}

Application& App() {
    assert(theApplication != nullptr);
    return *theApplication;
}

Size TextExtent(const Font& font, std::string_view text) {
    return theApplication ? theApplication->GetBackend().TextExtent(font, text) : FixedTextExtent(font, text);
}

}  // namespace tk
