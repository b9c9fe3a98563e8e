#pragma once

#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

#include "toolkit/controls/form.h"

namespace tk::qt {

// Moves a window with the pointer by hand, for window systems that offer no move of their
// own: the widget holds the mouse and each pointer move places the window anew.
class ManualMove {
public:
    ManualMove(Form& form, QWidget& widget) : form_(form), widget_(widget) {}

    // The button went down at `screen`: start following the pointer.
    void Begin(Point screen);
    // Takes a mouse event while moving; true when it was the move's.
    bool Take(const QMouseEvent& event);

private:
    void End();

    Form& form_;
    QWidget& widget_;
    bool active_ = false;
    QPoint pressAt_;   // screen point of the press
    QPoint windowAt_;  // the window's top-left corner at the press
};

}  // namespace tk::qt
