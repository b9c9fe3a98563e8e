#pragma once

#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

#include "toolkit/controls/control.h"

namespace tk::qt {

class QtCursors;

// The first cursor number set on `control` or one of its parents; 0 when none is.
[[nodiscard]] int InheritedCursor(const Control& control);

// Hands a press, double click, move or release on `widget`, which shows `control`, to the
// model, then shows the cursor the model asks for there (`standard` for number 0).
void ForwardMouse(WinControl& control, QWidget& widget, const QMouseEvent& event, QtCursors& cursors,
                  const QCursor& standard);
// Shows the hint the model has for the event's point, or hides the tip when there is none.
void ShowHint(WinControl& control, QWidget& widget, const QHelpEvent& event);

// Forwards the mouse events and tool-tip requests of a widget we do not subclass (a memo's
// viewport); Qt still handles the events itself.
class MouseFilter final : public QObject {
public:
    MouseFilter(WinControl& control, QtCursors& cursors, QCursor standard, QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WinControl& control_;
    QtCursors& cursors_;
    QCursor standard_;
};

// Answers the tool-tip requests of a native widget from the model's hints.
class HintFilter final : public QObject {
public:
    HintFilter(WinControl& control, QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WinControl& control_;
};

}  // namespace tk::qt
