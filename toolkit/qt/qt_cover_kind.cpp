/*
 * Picks full-screen only when all three conditions hold; one false answer leaves a cover
 * bypassing.
 */
#include "toolkit/qt/qt_cover_kind.h"

namespace tk::qt {

CoverKind CoverKindOf(bool screenCover, bool soleWindow, bool waylandSession, bool spreads) {
    if (!screenCover) return CoverKind::None;
    return soleWindow && waylandSession && spreads ? CoverKind::FullScreen : CoverKind::Bypassing;
}

}  // namespace tk::qt
