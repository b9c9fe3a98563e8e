#include "toolkit/qt/qt_edit_peer.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "toolkit/dispatch.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_fonts.h"
#include "toolkit/qt/qt_mouse_input.h"

namespace tk::qt {

namespace {

// Selects the whole text when the focus arrives by other means than a click, if the edit asks to.
class EditBox final : public QLineEdit {
public:
    EditBox(const Edit& edit, QWidget* parent) : QLineEdit(parent), edit_(edit) {}

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        if (edit_.AutoSelect() && event->reason() != Qt::MouseFocusReason) selectAll();
    }

private:
    const Edit& edit_;
};

}  // namespace

EditPeer::EditPeer(Edit& edit, PeerContext context, QWidget* parent)
    : WidgetPeer(edit, new EditBox(edit, parent), context), edit_(edit) {
    QLineEdit& box = Box();
    box.installEventFilter(new HintFilter(edit, &box));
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
        case Aspect::Font: {
            QPalette palette = box.palette();
            palette.setColor(QPalette::Base, ToQColor(edit_.Colour()));
            palette.setColor(QPalette::Text, ToQColor(edit_.GetFont().colour));
            box.setPalette(palette);
            box.setFont(context_.fonts.ToQFont(edit_.GetFont()));
            break;
        }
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
