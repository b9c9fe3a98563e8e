#pragma once

#include "toolkit/controls/edit.h"
#include "toolkit/qt/qt_widget_peer.h"

class QLineEdit;

namespace tk::qt {

// A QLineEdit; typing becomes EditTyped and the model's text comes back without echo.
class EditPeer final : public WidgetPeer {
public:
    EditPeer(Edit& edit, PeerContext context, QWidget* parent);

protected:
    void Apply(Aspect aspect) override;

private:
    [[nodiscard]] QLineEdit& Box() const;
    void ApplyText();
    void ApplySelection();

    Edit& edit_;
};

}  // namespace tk::qt
