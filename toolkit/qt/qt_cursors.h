#pragma once

#include <QCursor>
#include <QWidget>
#include <map>

#include "toolkit/application.h"

namespace tk::qt {

// The pointer picture for a program cursor: black and white as drawn, #FF00FF (inverting on
// Windows) white with a black edge on the see-through pixels around it, None see-through; each
// pixel `scale` x `scale` screen pixels.
[[nodiscard]] QCursor MakeCursor(const CursorShape& shape, int scale = 1);

// Cursor numbers to Qt cursors, kept per number, and which widget shows which number.
class QtCursors {
public:
    QtCursors() = default;
    QtCursors(const QtCursors&) = delete;
    QtCursors& operator=(const QtCursors&) = delete;

    // Makes `widget` show cursor `number`; `standard` is what number 0 shows there.
    void Show(QWidget& widget, int number, const QCursor& standard);
    // The table entry `number` changed: rebuild it and update the widgets showing it.
    void Rebuild(int number);

private:
    struct Shown {
        int number = 0;
        QCursor standard;
    };

    [[nodiscard]] QCursor CursorFor(int number, const QCursor& standard);

    std::map<int, QCursor> program_;
    std::map<QWidget*, Shown> shown_;
    QObject guard_;  // ends the widgets' destroyed connections together with this table
};

}  // namespace tk::qt
