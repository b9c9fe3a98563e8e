#pragma once

#include <QByteArray>
#include <chrono>
#include <string>

#include "toolkit/bitmap.h"
#include "toolkit/geometry.h"

namespace tk::qt {

// What the desktop's Screenshot portal gave: the whole desktop, or why there is no picture.
struct PortalScreenshot {
    Bitmap picture;       // empty when there is none
    std::string failure;  // a few words for the user when there is none
};

// The picture in a screenshot file's bytes: the portals' own kind of PNG by a fast reader of ours, any
// other kind that Qt reads by Qt's; empty when neither can. The fast reader writes over `canvas` when
// it has the picture's size.
[[nodiscard]] Bitmap DecodeScreenshot(const QByteArray& file, Bitmap canvas = {});

// Asks the Screenshot portal (org.freedesktop.portal.Screenshot, not interactive) on the session bus
// for a picture of the whole desktop and waits for its answer, at most `timeout`. The picture's file is
// read and removed. User input waits meanwhile; other events go on. Memory for a picture of `likely`
// pixels is made ready meanwhile.
[[nodiscard]] PortalScreenshot TakePortalScreenshot(std::chrono::milliseconds timeout, Size likely);

}  // namespace tk::qt
