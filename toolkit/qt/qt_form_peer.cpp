#include "toolkit/qt/qt_form_peer.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QPixmap>
#include <QRegion>
#include <QWindow>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_cover_kind.h"
#include "toolkit/qt/qt_form_widget.h"
#include "toolkit/qt/qt_fullscreen_monitors.h"
#include "toolkit/qt/qt_stacking.h"
#include "toolkit/qt/qt_startup_notice.h"
#include "toolkit/qt/qt_x11.h"
#include "toolkit/screen/screen_choice.h"
#include "toolkit/stacking.h"

namespace tk::qt {

namespace {

// The main window's icon is also the program's.
constexpr std::string_view kProgramIcon = "MAINICON";

[[nodiscard]] QWidget* WindowOf(const Form* form) {
    const auto* peer = form ? dynamic_cast<const FormPeer*>(form->GetPeer()) : nullptr;
    return peer ? peer->Widget() : nullptr;
}

// How `form` is shown on this session.
[[nodiscard]] CoverKind KindOf(const Form& form) {
    if (!form.ScreenCover() || !form.SoleWindow())
        return CoverKindOf(form.ScreenCover(), form.SoleWindow(), false, false);
    const bool wayland = SessionFromEnvironment(X11Connection() != nullptr).wayland;
    if (!wayland) return CoverKindOf(true, true, false, false);
    // Asked of the server once: a sole cover serves one pick, and a change of monitors closes it.
    static const bool spreads = FullScreenCoversDesktop();
    return CoverKindOf(true, true, true, spreads);
}

[[nodiscard]] bool ManagedFullScreen(const Form& form) { return KindOf(form) == CoverKind::FullScreen; }

// A window that belongs to another is a dialog, the kind X window managers keep above its owner
// (Qt names the owner to them only for such kinds). A bypassing cover is past the window manager,
// which would list it and raise it as a full-screen window above the stay-on-top ones.
[[nodiscard]] Qt::WindowFlags FlagsOf(const Form& form) {
    Qt::WindowFlags flags = OwnerOf(form) ? Qt::Dialog : Qt::Window;
    if (KindOf(form) == CoverKind::Bypassing) flags |= Qt::BypassWindowManagerHint;
    if (form.Borderless()) flags |= Qt::FramelessWindowHint;
    if (form.StayOnTop()) flags |= Qt::WindowStaysOnTopHint;
    if (!form.BorderIcons()) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    return flags;
}

// Rows with the same runs become one rectangle each, so the window system gets a few bands
// instead of one per pixel row.
[[nodiscard]] QRegion RegionOf(const RegionMask& mask) {
    const std::vector<Rect>& spans = mask.Spans();
    std::vector<QRect> rects;
    rects.reserve(spans.size());
    std::size_t band = 0;  // the first run of the band being grown
    std::size_t bandRuns = 0;
    for (std::size_t i = 0; i < spans.size();) {
        std::size_t j = i;
        while (j < spans.size() && spans[j].top == spans[i].top) ++j;
        const std::size_t runs = j - i;
        bool extends = runs == bandRuns && !rects.empty() && rects.back().bottom() + 1 == spans[i].top;
        for (std::size_t k = 0; extends && k < runs; ++k)
            extends =
                spans[i + k].left == spans[band + k].left && spans[i + k].right == spans[band + k].right;
        if (extends) {
            for (std::size_t k = 0; k < runs; ++k) rects[rects.size() - runs + k].setBottom(spans[i].top);
        } else {
            for (std::size_t k = i; k < j; ++k) rects.push_back(ToQRect(spans[k]));
            band = i;
            bandRuns = runs;
        }
        i = j;
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

}  // namespace

FormPeer::FormPeer(Form& form, PeerContext context)
    : WidgetPeer(form, new FormWidget(form, context), context), form_(form) {
    ApplyIcon();
    PushAll();
}

FormWidget& FormPeer::Window() const { return static_cast<FormWidget&>(*Widget()); }

void FormPeer::Apply(Aspect aspect) {
    switch (aspect) {
        case Aspect::Bounds:
            ApplyBounds();
            break;
        case Aspect::Visible:
            ApplyVisible();
            break;
        case Aspect::Text:
            Window().setWindowTitle(ToQString(form_.Caption()));
            break;
        case Aspect::Style:
            ApplyStyle();
            break;
        case Aspect::Region:
            ApplyRegion();
            break;
        default:
            WidgetPeer::Apply(aspect);
            break;
    }
}

void FormPeer::ApplyBounds() {
    FormWidget& w = Window();
    const QRect r = ToQRect(form_.BoundsRect());
    if (w.geometry() == r) return;
    const bool resized = w.size() != r.size();
    if (w.isVisible() && w.geometry().topLeft() != r.topLeft()) w.PlacementRequested();
    w.setGeometry(r);
    if (resized) w.Overlay().Resize(r.size());
    if (ManagedFullScreen(form_) && w.isVisible() != Mapped()) ApplyVisible();
}

bool FormPeer::Mapped() const {
    if (!form_.Visible()) return false;
    // Parked off the desktop, a managed window would be brought onto it by the window manager, and
    // shown full-screen before it has anything to show.
    return !ManagedFullScreen(form_) || !form_.BoundsRect().Intersect(App().GetScreen().Desktop()).Empty();
}

void FormPeer::ApplyVisible() {
    FormWidget& w = Window();
    if (!Mapped()) {
        if (form_.ScreenCover()) w.releaseKeyboard();
        w.hide();
        return;
    }
    if (!w.isVisible()) {
        // Whether the window belongs to another may have changed since it was last shown.
        ApplyFlags();
        const Qt::WindowStates state = w.windowState();
        w.setWindowState(ManagedFullScreen(form_) ? state | Qt::WindowFullScreen
                                                  : state & ~Qt::WindowFullScreen);
        w.setWindowModality(form_.Modal() ? Qt::ApplicationModal : Qt::NonModal);
        w.winId();
        const QWidget* owner = WindowOf(OwnerOf(form_));
        w.windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
        w.show();
        StartupNotice::WindowShown();
        if (ManagedFullScreen(form_)) w.activateWindow();
    }
    w.raise();
    KeepLayer();
}

void FormPeer::KeepLayer() {
    std::vector<const QWidget*> above;
    for (const Form* form : FormsAbove(form_))
        if (const QWidget* window = WindowOf(form)) above.push_back(window);
    PlaceBelow(Window(), above);
}

void FormPeer::ApplyStyle() {
    // New flags hide a shown window; show it again as the model has it.
    if (ApplyFlags() && Mapped()) Window().show();
}

bool FormPeer::ApplyFlags() {
    FormWidget& w = Window();
    const Qt::WindowFlags flags = FlagsOf(form_);
    if (w.windowFlags() == flags) return false;
    w.setWindowFlags(flags);
    return true;
}

void FormPeer::ApplyRegion() {
    const std::optional<RegionMask>& mask = form_.Mask();
    if (mask) {
        Window().setMask(RegionOf(*mask));
    } else {
        Window().clearMask();
    }
}

void FormPeer::ApplyIcon() {
    if (form_.IconResource().empty()) return;
    // The cursor loader keeps the picture's see-through pixels, which the picture loader drops.
    const CursorHandle picture = App().LoadCursor(form_.IconResource());
    if (!picture) return;
    const QIcon icon(QPixmap::fromImage(ToQImage(picture->picture)));
    Window().setWindowIcon(icon);
    if (form_.IconResource() == kProgramIcon && QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(icon);
}

void FormPeer::ApplyCursor() { Window().RefreshCursor(); }

void FormPeer::BringToFront() {
    if (!Widget()) return;
    Window().raise();
    KeepLayer();
    // A window that bypasses the window manager takes the keyboard by a grab: were it given the
    // input focus, KWin would see its active window lose it and leave none active, and the keys
    // would reach no window of Xwayland's.
    if (KindOf(form_) == CoverKind::Bypassing) {
        Window().grabKeyboard();
    } else {
        Window().activateWindow();
    }
}

void FormPeer::BeginCaptionDrag(Point screen) {
    if (!Widget()) return;
    QWindow* window = Window().windowHandle();
    if (window && window->startSystemMove()) {
        Window().SystemMoveStarted();
        return;
    }
    Window().Move().Begin(screen);
}

Canvas* FormPeer::DirectCanvas() {
    if (!Widget()) return nullptr;
    DirectSurface& overlay = Window().Overlay();
    overlay.SetViewport({0, 0}, form_.ClientRect());
    return &overlay;
}

void FormPeer::RunModal() {
    if (!Widget() || !Window().isVisible()) return;
    QEventLoop loop;
    Window().SetOnHidden([&loop] { loop.quit(); });
    loop.exec(QEventLoop::DialogExec);
    if (Widget()) Window().SetOnHidden({});
}

}  // namespace tk::qt
