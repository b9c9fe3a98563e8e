#include "toolkit/qt/qt_cover_kind.h"

namespace tk::qt {

CoverKind CoverKindOf(bool screenCover, bool soleWindow, bool waylandSession) {
    if (!screenCover) return CoverKind::None;
    return soleWindow && waylandSession ? CoverKind::FullScreen : CoverKind::Bypassing;
}

}  // namespace tk::qt
