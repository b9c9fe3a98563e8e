#include "toolkit/qt/qt_edit_peer.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <functional>
#include <memory>

#include "toolkit/controls/form.h"
#include "toolkit/controls/menu.h"
#include "toolkit/dispatch.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_focus_input.h"
#include "toolkit/qt/qt_fonts.h"
#include "toolkit/qt/qt_menu.h"
#include "toolkit/qt/qt_mouse_input.h"
#include "toolkit/qt/qt_paste_guard.h"

namespace tk::qt {

namespace {

// Shows its selection only while it holds the focus, as a native edit does; which focus
// selects the whole text is the model's rule, so Qt's own selecting on Tab is left out.
class EditBox final : public QLineEdit {
public:
    EditBox(Edit& edit, QWidget* parent)
        : QLineEdit(parent),
          edit_(edit),
          highlight_(palette().color(QPalette::Highlight)),
          highlightedText_(palette().color(QPalette::HighlightedText)) {}

    // Gives the box its ground and text colours, and the highlight that suits its focus.
    void SetColours(QColor ground, QColor text) {
        ground_ = ground;
        text_ = text;
        ApplyPalette();
    }

    // Return and Enter, which a line edit has no use of, go to the model.
    std::function<void(ShiftState)> onReturn;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onReturn) {
            onReturn(ShiftOf(event->modifiers(), Qt::NoButton));
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        const PopupMenu* extra = edit_.ExtraMenu();
        if (!extra) {
            QLineEdit::contextMenuEvent(event);
            return;
        }
        const std::unique_ptr<QMenu> menu(createStandardContextMenu());
        // The choice runs after the menu has closed, as the model expects.
        if (MenuItem* item = ExecWithEntries(*menu, *extra, event->globalPos())) MenuChosen(*item);
    }
    void focusInEvent(QFocusEvent* event) override {
        const bool byKeys = event->reason() == Qt::TabFocusReason ||
                            event->reason() == Qt::BacktabFocusReason ||
                            event->reason() == Qt::ShortcutFocusReason;
        QFocusEvent other(QEvent::FocusIn, Qt::OtherFocusReason);
        QLineEdit::focusInEvent(byKeys ? &other : event);
        ApplyPalette();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        ApplyPalette();
    }

private:
    void ApplyPalette() {
        QPalette p = palette();
        p.setColor(QPalette::Base, ground_);
        p.setColor(QPalette::Text, text_);
        p.setColor(QPalette::Highlight, hasFocus() ? highlight_ : ground_);
        p.setColor(QPalette::HighlightedText, hasFocus() ? highlightedText_ : text_);
        setPalette(p);
    }

    Edit& edit_;
    QColor highlight_;
    QColor highlightedText_;
    QColor ground_;
    QColor text_;
};

}  // namespace

EditPeer::EditPeer(Edit& edit, PeerContext context, QWidget* parent)
    : WidgetPeer(edit, new EditBox(edit, parent), context), edit_(edit) {
    QLineEdit& box = Box();
    box.installEventFilter(new PasteGuard(&box));
    box.installEventFilter(new HintFilter(edit, &box));
    box.installEventFilter(new FocusFilter(edit, false, &box));
    static_cast<EditBox&>(box).onReturn = [&edit](ShiftState shift) {
        if (Form* form = edit.OwnerForm()) KeyDown(*form, vk::Return, shift);
    };
    QObject::connect(&box, &QLineEdit::textEdited,
                     [&edit](const QString& text) { EditTyped(edit, FromQString(text)); });
    PushAll();
}

QLineEdit& EditPeer::Box() const { return static_cast<QLineEdit&>(*Widget()); }

void EditPeer::Apply(Aspect aspect) {
    QLineEdit& box = Box();
    switch (aspect) {
        case Aspect::Text:
            ApplyText();
            break;
        case Aspect::Selection:
            ApplySelection();
            break;
        case Aspect::Colour:
        case Aspect::Font:
            static_cast<EditBox&>(box).SetColours(ToQColor(edit_.Colour()), ToQColor(edit_.GetFont().colour));
            box.setFont(context_.fonts.ToQFont(edit_.GetFont()));
            break;
        case Aspect::Style:
            box.setInputMethodHints(edit_.UpperCase() ? Qt::ImhUppercaseOnly : Qt::ImhNone);
            break;
        default:
            WidgetPeer::Apply(aspect);
            break;
    }
}

void EditPeer::ApplyText() {
    QLineEdit& box = Box();
    const QString text = ToQString(edit_.Text());
    const QString shown = box.text();
    if (shown == text) return;
    const QSignalBlocker quiet(&box);
    // Upper-casing what the user just typed must not move the cursor away from the typing.
    const bool caseOnly = shown.compare(text, Qt::CaseInsensitive) == 0 && shown.size() == text.size();
    const int cursor = box.cursorPosition();
    box.setText(text);
    if (caseOnly) box.setCursorPosition(cursor);
}

void EditPeer::ApplySelection() {
    QLineEdit& box = Box();
    const QSignalBlocker quiet(&box);
    const std::string& text = edit_.Text();
    const int start = Utf16Length(text, edit_.SelStart());
    const int end = Utf16Length(text, edit_.SelStart() + edit_.SelLength());
    if (end > start) {
        box.setSelection(start, end - start);
    } else {
        box.setCursorPosition(start);
    }
}

}  // namespace tk::qt
