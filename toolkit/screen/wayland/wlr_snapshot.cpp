/*
 * Builds one still bitmap of a desktop rectangle from a capture of each output it overlaps, over a
 * compositor connection that lives only for the call.
 */
#include "toolkit/screen/wayland/wlr_snapshot.h"

#include <cstdio>

#include "toolkit/screen/wayland/frame_crop.h"
#include "toolkit/screen/wayland/wlr_display.h"

namespace tk::wayland {

Bitmap ScreencopySnapshot(const Rect& pixels) {
    const std::unique_ptr<WlrDisplay> display = WlrDisplay::Connect();
    // An empty bitmap, unlike a black one, makes the session source stop asking for screencopy.
    if (!display) return {};
    Bitmap copy(pixels.Width(), pixels.Height(), kBlack);
    const std::vector<WlrDisplay::Output>& outputs = display->Outputs();
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Rect part = pixels.Intersect(outputs[i].logical);
        if (part.Empty()) continue;
        FrameView frame;
        if (display->Capture(i, part, frame) != WlrDisplay::Outcome::Captured) {
            std::fprintf(stderr,
                         "huewick: the compositor gives no copy of output %s; the picker shows it black, "
                         "other outputs still show\n",
                         outputs[i].name.c_str());
            continue;
        }
        const Bitmap shown = CropFrame(frame, part);
        for (int y = 0; y < part.Height(); ++y) {
            const ColourValue* from = shown.Row(y);
            // Both offsets are relative to `pixels`: with pixels.left 100 and an output starting
            // at 1920, column 0 of `shown` goes to column 1820.
            ColourValue* to = copy.Row(part.top - pixels.top + y) + (part.left - pixels.left);
            for (int x = 0; x < part.Width(); ++x) to[x] = from[x];
        }
    }
    return copy;
}

}  // namespace tk::wayland
