#pragma once

#include <QObject>

namespace tk::qt {

// Keeps a text box's pastes (the paste keys, a middle click, the context menu, whose Paste entry
// asks the clipboard too) from an owner of the clipboard or the primary selection that does not
// answer, for whom Qt would hold the window 5 s a request. The owner is asked first, for at most
// a second; when it does not answer, the paste (or the menu) is left out and that is said. Goes
// on the box and on its viewport, if it has one, before the other filters, which still see the
// events.
class PasteGuard final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tk::qt
