#include "toolkit/qt/qt_backend.h"

#include <malloc.h>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFontDialog>
#include <QPointer>
#include <QUrl>
#include <clocale>
#include <cstdlib>

#include "toolkit/application.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/dispatch.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_cursors.h"
#include "toolkit/qt/qt_display.h"
#include "toolkit/qt/qt_edit_peer.h"
#include "toolkit/qt/qt_end_signals.h"
#include "toolkit/qt/qt_font_config_load.h"
#include "toolkit/qt/qt_fonts.h"
#include "toolkit/qt/qt_form_peer.h"
#include "toolkit/qt/qt_memo_peer.h"
#include "toolkit/qt/qt_menu.h"
#include "toolkit/qt/qt_pointer_warp.h"
#include "toolkit/qt/qt_screen.h"
#include "toolkit/qt/qt_screen_host.h"
#include "toolkit/qt/qt_scroll_bar_peer.h"
#include "toolkit/qt/qt_session_bus_connect.h"
#include "toolkit/qt/qt_startup_notice.h"
#include "toolkit/qt/qt_surface_peer.h"
#include "toolkit/qt/qt_timers.h"
#include "toolkit/screen/screen_choice.h"
#include "toolkit/stacking.h"

namespace tk {

namespace {

// Only these reach the shell: a link is never run as a program or opened as a file.
constexpr std::string_view kShellSchemes[] = {"mailto:", "http:", "https:"};

// Screen copies are large and come and go with each picker opening; a fixed threshold keeps
// them in their own mappings, returned when freed, instead of letting the heap keep their pages.
constexpr int kOwnMappingBytes = 1 << 20;

// A program ended by a signal exits with 128 and the signal's number, as a shell reports a
// command the signal killed: scripts and service managers see why it ended, and that it was
// not the Exit button (1).
constexpr int kSignalledExit = 128;

// Settles what the whole process shares (allocation, the platform, the locale) while it has one
// thread, then starts loading the font configuration beside the QApplication's start.
std::unique_ptr<qt::FontConfigLoad> PrepareProcess() {
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    // The start-up's helper threads allocate briefly; an arena of their own would keep its pages.
    mallopt(M_ARENA_MAX, 1);
    // The windows need global window positions, which Wayland withholds; where an X server is at
    // hand too, use it.
    if (std::getenv("WAYLAND_DISPLAY") && std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The QApplication sets the locale from the environment as it starts: set first, it stays the
    // same under the load.
    std::setlocale(LC_ALL, "");
    // Qt would take the launcher's startup id out of the environment while the fonts load.
    qt::StartupNotice::TakeId();
    return std::make_unique<qt::FontConfigLoad>();
}

std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
    auto app = std::make_unique<QApplication>(argc, argv);
    // A hidden main window must not end the program; only the model does.
    QApplication::setQuitOnLastWindowClosed(false);
    return app;
}

// Qt's font database, which the fonts use, takes the configuration being loaded.
std::unique_ptr<qt::QtFonts> FontsOnceLoaded(qt::FontConfigLoad& config) {
    config.Wait();
    return std::make_unique<qt::QtFonts>();
}

[[nodiscard]] bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

QtBackend::QtBackend(int& argc, char** argv)
    : fontConfig_(PrepareProcess()),
      app_(MakeApplication(argc, argv)),
      endSignals_(
          std::make_unique<qt::EndSignals>([this](int signal) { EndProcess(kSignalledExit + signal); })),
      sessionBus_(std::make_unique<qt::SessionBusConnect>()),
      fonts_(FontsOnceLoaded(*fontConfig_)),
      cursors_(std::make_unique<qt::QtCursors>()),
      timers_(std::make_unique<qt::QtTimers>()) {}

QtBackend::~QtBackend() = default;

std::optional<std::string> QtBackend::DisplayProblem() { return qt::DisplayProblem(); }

QWidget* QtBackend::WidgetOf(const WinControl& control) {
    const auto* peer = dynamic_cast<const qt::WidgetPeer*>(control.GetPeer());
    return peer ? peer->Widget() : nullptr;
}

std::unique_ptr<Peer> QtBackend::CreatePeer(WinControl& control) {
    const qt::PeerContext context{*fonts_, *cursors_};
    if (auto* form = dynamic_cast<Form*>(&control)) return std::make_unique<qt::FormPeer>(*form, context);
    QWidget* parent = control.Parent() ? WidgetOf(*control.Parent()) : nullptr;
    if (auto* bar = dynamic_cast<ScrollBar*>(&control))
        return std::make_unique<qt::ScrollBarPeer>(*bar, context, parent);
    if (auto* edit = dynamic_cast<Edit*>(&control))
        return std::make_unique<qt::EditPeer>(*edit, context, parent);
    if (auto* memo = dynamic_cast<Memo*>(&control))
        return std::make_unique<qt::MemoPeer>(*memo, context, parent);
    return std::make_unique<qt::SurfacePeer>(control, context, parent);
}

Size QtBackend::TextExtent(const Font& font, std::string_view text) { return fonts_->TextExtent(font, text); }

Size QtBackend::ScreenSize() { return qt::PrimaryScreenSize(); }

int QtBackend::ScreenPixelsPerInch() { return qt::PrimaryScreenPixelsPerInch(); }

double QtBackend::ScreenPixelRatio() { return qt::PrimaryScreenPixelRatio(); }

ScreenSource& QtBackend::Source() {
    if (!source_) {
        screenHost_ = std::make_unique<qt::QtScreenHost>();
        source_ = MakeScreenSource(*screenHost_);
        // After the source's own watch, so that the windows hear of the change from a source that knows it.
        monitorWatch_ = screenHost_->WatchMonitors([] { App().GetScreen().MonitorsChanged(); });
    }
    return *source_;
}
void QtBackend::WarpPointer(Point pixel) { qt::WarpPointer(pixel); }

void QtBackend::CursorChanged(int number) { cursors_->Rebuild(number); }

void QtBackend::SetClipboardText(std::string_view text) {
    QGuiApplication::clipboard()->setText(qt::ToQString(text));
}

void QtBackend::ShellOpen(std::string_view text) {
    for (std::string_view scheme : kShellSchemes) {
        if (StartsWith(text, scheme)) {
            QDesktopServices::openUrl(QUrl(qt::ToQString(text)));
            return;
        }
    }
}

bool QtBackend::RunFontDialog(Font& font) {
    bool confirmed = false;
    // Owned by its window, so that window managers keep it above that window.
    const Form* owner = DialogOwner();
    const QFont chosen =
        QFontDialog::getFont(&confirmed, fonts_->ToQFont(font), owner ? WidgetOf(*owner) : nullptr);
    if (confirmed) font = fonts_->FromQFont(chosen, font);
    return confirmed;
}

void QtBackend::Popup(PopupMenu& menu, Point screen) {
    // The choice runs after the menu has closed, as the model expects.
    if (MenuItem* item = qt::ExecPopup(menu, qt::ToQPoint(screen))) MenuChosen(*item);
}

void QtBackend::RunModal(Form& form) {
    if (auto* peer = dynamic_cast<qt::FormPeer*>(form.GetPeer())) peer->RunModal();
}

void QtBackend::TimerChanged(Timer& timer) { timers_->Update(timer); }

void QtBackend::SetTitle(std::string_view title) {
    QGuiApplication::setApplicationDisplayName(qt::ToQString(title));
}

void QtBackend::DrawShown() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void QtBackend::RunLoop() {
    looping_ = true;
    QApplication::exec();
    looping_ = false;
    if (exitCode_) ExitNow(*exitCode_);
}

void QtBackend::Quit() { QCoreApplication::quit(); }

// Ending at once must still let Qt hand the clipboard to a clipboard manager, which it does
// as the QApplication is destroyed. So EndProcess only leaves the message loop (nothing is
// closed, no handler runs), and RunLoop then deletes the windows, the QApplication and exits
// with the code. Outside the loop that happens straight away.
void QtBackend::EndProcess(int code) {
    exitCode_ = code;
    if (looping_) {
        QCoreApplication::exit(code);
        return;
    }
    ExitNow(code);
}

void QtBackend::ExitNow(int code) {
    timers_->Clear();
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) windows.append(w);
    for (const QPointer<QWidget>& w : windows) delete w.data();
    // Qt's screens go with it, and the windows are gone: nobody is told.
    monitorWatch_.reset();
    source_.reset();
    screenHost_.reset();
    sessionBus_.reset();
    app_.reset();
    std::exit(code);
}

}  // namespace tk
