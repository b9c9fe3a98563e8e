#pragma once

#include <QPoint>
#include <deque>
#include <functional>

#include "toolkit/form.h"
#include "toolkit/qt/qt_direct_surface.h"
#include "toolkit/qt/qt_manual_move.h"
#include "toolkit/qt/qt_surface_widget.h"

namespace tk::qt {

// A form's top-level window: the model's surface with the direct-drawing overlay over it,
// and the window system's requests (close, keys, activation, moves) passed to the model.
class FormWidget final : public SurfaceWidget {
public:
    FormWidget(Form& form, PeerContext context);

    // The model is about to place the window at `topLeft`; its confirmation is no user move.
    void ExpectPosition(QPoint topLeft);
    [[nodiscard]] DirectSurface& Overlay() { return overlay_; }
    [[nodiscard]] ManualMove& Move() { return move_; }
    // Runs `hidden` whenever the window is hidden (empty: nothing).
    void SetOnHidden(std::function<void()> hidden) { onHidden_ = std::move(hidden); }

protected:
    bool TakeMouse(QMouseEvent& event) override;
    void PaintOver(QPainter& painter, const QRect& area) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Whether the window now standing at `topLeft` got there by the model's own request.
    [[nodiscard]] bool Expected(QPoint topLeft);

    Form& form_;
    DirectSurface overlay_;
    ManualMove move_;
    std::deque<QPoint> expected_;  // placements the window system has yet to confirm, oldest first
    std::function<void()> onHidden_;
};

}  // namespace tk::qt
