#pragma once

#include <QObject>

#include "toolkit/controls/control.h"

namespace tk::qt {

// Hands a focusable widget's focus arrivals and its Tab presses to the model, which owns the tab
// order; with `allKeys`, every key the model knows goes there instead of to the widget.
class FocusFilter final : public QObject {
public:
    FocusFilter(WinControl& control, bool allKeys, QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WinControl& control_;
    bool allKeys_;
};

}  // namespace tk::qt
