#include "toolkit/drawing/canvas.h"

#include "toolkit/application.h"

namespace tk {

void Canvas::DrawScreen(const Rect& dest, const Rect& source) {
    const Bitmap pixels = App().GetScreen().Read(source);
    DrawBitmap(dest, pixels, pixels.Bounds());
}

}  // namespace tk
