#include "toolkit/qt/qt_memo_peer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "toolkit/dispatch.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_cursors.h"
#include "toolkit/qt/qt_focus_input.h"
#include "toolkit/qt/qt_fonts.h"
#include "toolkit/qt/qt_mouse_input.h"

namespace tk::qt {

namespace {

// A middle click pastes the primary selection; with nothing selected anywhere Qt 6.4 pastes from
// a null source and crashes, so such a release goes no further than the model.
class EmptyPasteGuard final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        (void)watched;
        if (event->type() != QEvent::MouseButtonRelease) return false;
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton) return false;
        const QMimeData* selection = QGuiApplication::clipboard()->mimeData(QClipboard::Selection);
        return !selection || !selection->hasText() || selection->text().isEmpty();
    }
};

}  // namespace

MemoPeer::MemoPeer(Memo& memo, PeerContext context, QWidget* parent)
    : WidgetPeer(memo, new QPlainTextEdit(parent), context), memo_(memo) {
    QPlainTextEdit& box = Box();
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setTabChangesFocus(true);
    QWidget* area = box.viewport();
    textCursor_ = area->cursor();
    // Filters run last installed first: the model sees the release before the guard stops it.
    area->installEventFilter(new EmptyPasteGuard(area));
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
