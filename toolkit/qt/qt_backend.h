#pragma once

#include <memory>
#include <optional>
#include <string>

#include "toolkit/backend.h"
#include "toolkit/screen/screen_host.h"

class QApplication;
class QWidget;

namespace tk {

class WinControl;

namespace qt {
class EndSignals;
class FontConfigLoad;
class QtCursors;
class QtFonts;
class QtScreenHost;
class SessionBusConnect;
class QtTimers;
}  // namespace qt

// The desktop backend: realises the model with Qt 6 widgets and owns the QApplication.
class QtBackend final : public Backend {
public:
    QtBackend(int& argc, char** argv);
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    // Why no window could be shown here, if so (Qt itself would abort); ask before constructing.
    [[nodiscard]] static std::optional<std::string> DisplayProblem();

    // The widget realising `control`, or nullptr when it has none (for tests).
    [[nodiscard]] static QWidget* WidgetOf(const WinControl& control);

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
    // Tears Qt down in the order that lets it hand the clipboard over, then exits with `code`.
    [[noreturn]] void ExitNow(int code);

    std::unique_ptr<qt::FontConfigLoad> fontConfig_;     // loads while the QApplication starts
    std::unique_ptr<QApplication> app_;                  // everything below needs it
    std::unique_ptr<qt::EndSignals> endSignals_;         // end the program as Exit does
    std::unique_ptr<qt::SessionBusConnect> sessionBus_;  // connects while the windows are built
    std::unique_ptr<qt::QtFonts> fonts_;
    std::unique_ptr<qt::QtCursors> cursors_;
    std::unique_ptr<qt::QtTimers> timers_;
    std::unique_ptr<qt::QtScreenHost> screenHost_;  // what the source needs of Qt
    std::unique_ptr<ScreenSource> source_;          // made at its first use
    // Tells the windows of monitor changes, after the source hears of them.
    std::unique_ptr<ScreenHost::Watch> monitorWatch_;
    bool looping_ = false;
    std::optional<int> exitCode_;
};

}  // namespace tk
