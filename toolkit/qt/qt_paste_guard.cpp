#include "toolkit/qt/qt_paste_guard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <chrono>
#include <cstdio>
#include <optional>

#include "toolkit/qt/qt_selection_probe.h"

namespace tk::qt {

namespace {

constexpr std::chrono::milliseconds kOwnerAnswerTime{1000};

// Which of Qt's clipboards the event would have Qt read, if any.
[[nodiscard]] std::optional<QClipboard::Mode> PasteAsked(const QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
            if (static_cast<const QKeyEvent&>(event).matches(QKeySequence::Paste))
                return QClipboard::Clipboard;
            return std::nullopt;
        case QEvent::MouseButtonRelease:
            if (static_cast<const QMouseEvent&>(event).button() == Qt::MiddleButton &&
                QGuiApplication::clipboard()->supportsSelection())
                return QClipboard::Selection;
            return std::nullopt;
        case QEvent::ContextMenu:
            return QClipboard::Clipboard;
        default:
            return std::nullopt;
    }
}

// Whether Qt may read the clipboard without waiting for a silent owner: our own content and
// the platforms other than X are read in-process.
[[nodiscard]] bool MayRead(QClipboard::Mode mode) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    const QClipboard& clipboard = *QGuiApplication::clipboard();
    const bool selection = mode == QClipboard::Selection;
    if (selection ? clipboard.ownsSelection() : clipboard.ownsClipboard()) return true;
    if (SelectionOwnerAnswers(selection ? "PRIMARY" : "CLIPBOARD", kOwnerAnswerTime)) return true;
    std::fprintf(stderr, "huewick: the program holding the %s does not answer; nothing is pasted from it\n",
                 selection ? "selection" : "clipboard");
    return false;
}

}  // namespace

bool PasteGuard::eventFilter(QObject*, QEvent* event) {
    const std::optional<QClipboard::Mode> mode = PasteAsked(*event);
    return mode && !MayRead(*mode);
}

}  // namespace tk::qt
