#include "toolkit/qt/qt_focus_input.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "toolkit/controls/form.h"
#include "toolkit/dispatch.h"
#include "toolkit/qt/qt_convert.h"

namespace tk::qt {

FocusFilter::FocusFilter(WinControl& control, bool allKeys, QObject* parent)
    : QObject(parent), control_(control), allKeys_(allKeys) {}

bool FocusFilter::eventFilter(QObject* watched, QEvent* event) {
    (void)watched;
    if (event->type() == QEvent::FocusIn) {
        FocusEntered(control_, static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    const int virtualKey = VirtualKeyOf(key.key());
    const ShiftState shift = ShiftOf(key.modifiers(), Qt::NoButton);
    const bool tab = virtualKey == vk::Tab && !shift.Has(Shift::Ctrl) && !shift.Has(Shift::Alt);
    if (!tab && !(allKeys_ && virtualKey != 0)) return false;
    Form* form = control_.OwnerForm();
    if (form) KeyDown(*form, virtualKey, shift);
    return true;
}

}  // namespace tk::qt
