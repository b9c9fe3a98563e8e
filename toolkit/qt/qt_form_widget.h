#pragma once

#include <functional>

#include "toolkit/controls/form.h"
#include "toolkit/qt/qt_direct_surface.h"
#include "toolkit/qt/qt_manual_move.h"
#include "toolkit/qt/qt_surface_widget.h"

namespace tk::qt {

// A form's top-level window: the model's surface with the direct-drawing overlay over it,
// and the window system's requests (close, keys, activation, moves) passed to the model.
class FormWidget final : public SurfaceWidget {
public:
    FormWidget(Form& form, PeerContext context);

    // The model is about to move the shown window; the window system's reports of where it
    // stands are confirmations until one matches the model.
    void PlacementRequested() { awaitingPlacement_ = true; }
    // The window system moves the window with the pointer: that supersedes any placement still
    // unconfirmed, and its reports from now on, until the next placement, are the user's moves.
    void SystemMoveStarted() { awaitingPlacement_ = false; }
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
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    Form& form_;
    DirectSurface overlay_;
    ManualMove move_;
    // Reports lag behind a quick run of placements and may even mix two of them, so none is
    // taken for a user move while one is outstanding.
    bool awaitingPlacement_ = false;
    std::function<void()> onHidden_;
};

}  // namespace tk::qt
