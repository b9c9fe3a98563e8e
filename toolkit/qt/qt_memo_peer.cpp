#include "toolkit/qt/qt_memo_peer.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "toolkit/controls/menu.h"
#include "toolkit/dispatch.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_cursors.h"
#include "toolkit/qt/qt_focus_input.h"
#include "toolkit/qt/qt_fonts.h"
#include "toolkit/qt/qt_menu.h"
#include "toolkit/qt/qt_mouse_input.h"
#include "toolkit/qt/qt_paste_guard.h"

namespace tk::qt {

namespace {

// The first `room` UTF-16 units of `text` (none when room is below 1), less a pair's first half
// where the cut would part a pair.
[[nodiscard]] QString PasteThatFits(const QString& text, int room) {
    QString fits = text.left(std::max(0, room));
    if (fits.size() < text.size() && !fits.isEmpty() && fits.back().isHighSurrogate()) fits.chop(1);
    return fits;
}

// Qt 6.4 crashes pasting from an empty clipboard or primary selection (Ctrl+V, a middle click)
// when no program offers one; only text is ever pasted, and nothing when there is none. What is
// pasted or dropped fills the memo up to its limit, so that Qt's layout never has to take in a
// long unbroken line at once.
class PlainTextBox final : public QPlainTextEdit {
public:
    PlainTextBox(Memo& memo, QWidget* parent) : QPlainTextEdit(parent), memo_(memo) {}

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        const PopupMenu* extra = memo_.ExtraMenu();
        if (!extra) {
            QPlainTextEdit::contextMenuEvent(event);
            return;
        }
        const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
        // The choice runs after the menu has closed, as the model expects.
        if (MenuItem* item = ExecWithEntries(*menu, *extra, event->globalPos())) MenuChosen(*item);
    }
    // A press on selected text places the caret there, as in a plain edit box: Qt would start a drag
    // of the text, which moves it within the box and whose loop can hold the program.
    void mousePressEvent(QMouseEvent* event) override {
        QTextCursor cursor = textCursor();
        if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier) &&
            cursor.hasSelection()) {
            const int at = cursorForPosition(event->position().toPoint()).position();
            if (at >= cursor.selectionStart() && at <= cursor.selectionEnd()) {
                cursor.clearSelection();
                setTextCursor(cursor);
            }
        }
        QPlainTextEdit::mousePressEvent(event);
    }
    bool canInsertFromMimeData(const QMimeData* source) const override { return HoldsText(source); }
    void insertFromMimeData(const QMimeData* source) override {
        if (!HoldsText(source)) return;
        const QTextCursor cursor = textCursor();
        const int kept = document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
        const QString fits = PasteThatFits(source->text(), kMemoPasteLimit - kept);
        if (!fits.isEmpty()) insertPlainText(fits);
    }

private:
    static bool HoldsText(const QMimeData* source) {
        return source && source->hasText() && !source->text().isEmpty();
    }

    Memo& memo_;
};

}  // namespace

MemoPeer::MemoPeer(Memo& memo, PeerContext context, QWidget* parent)
    : WidgetPeer(memo, new PlainTextBox(memo, parent), context), memo_(memo) {
    QPlainTextEdit& box = Box();
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setTabChangesFocus(true);
    QWidget* area = box.viewport();
    textCursor_ = area->cursor();
    auto* guard = new PasteGuard(&box);
    box.installEventFilter(guard);
    area->installEventFilter(guard);
    area->installEventFilter(new MouseFilter(memo, context.cursors, textCursor_, area));
    box.installEventFilter(new FocusFilter(memo, false, &box));
    QObject::connect(&box, &QPlainTextEdit::textChanged,
                     [&memo, &box] { MemoTyped(memo, FromQString(box.toPlainText())); });
    PushAll();
}

QPlainTextEdit& MemoPeer::Box() const { return static_cast<QPlainTextEdit&>(*Widget()); }

void MemoPeer::Apply(Aspect aspect) {
    QPlainTextEdit& box = Box();
    switch (aspect) {
        case Aspect::Text: {
            const QString text = ToQString(memo_.Text());
            if (box.toPlainText() == text) break;
            const QSignalBlocker quiet(&box);
            box.setPlainText(text);
            break;
        }
        case Aspect::Colour:
        case Aspect::Font: {
            QPalette palette = box.palette();
            palette.setColor(QPalette::Base, ToQColor(memo_.Colour()));
            palette.setColor(QPalette::Text, ToQColor(memo_.GetFont().colour));
            box.setPalette(palette);
            box.setFont(context_.fonts.ToQFont(memo_.GetFont()));
            break;
        }
        default:
            WidgetPeer::Apply(aspect);
            break;
    }
}

void MemoPeer::ApplyCursor() {
    context_.cursors.Show(*Box().viewport(), InheritedCursor(memo_), textCursor_);
}

}  // namespace tk::qt
