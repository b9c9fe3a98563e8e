#pragma once

#include <QCursor>

#include "toolkit/controls/memo.h"
#include "toolkit/qt/qt_widget_peer.h"

class QPlainTextEdit;

namespace tk::qt {

// A QPlainTextEdit without scroll bars; user edits become MemoTyped, and the mouse on its
// text area also reaches the memo's handlers.
class MemoPeer final : public WidgetPeer {
public:
    MemoPeer(Memo& memo, PeerContext context, QWidget* parent);

protected:
    void Apply(Aspect aspect) override;
    void ApplyCursor() override;

private:
    [[nodiscard]] QPlainTextEdit& Box() const;

    Memo& memo_;
    QCursor textCursor_;  // what the text area shows for cursor number 0
};

}  // namespace tk::qt
