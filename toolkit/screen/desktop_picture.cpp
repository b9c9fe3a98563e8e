#include "toolkit/screen/desktop_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tk {

namespace {

// Where each screen pixel from `first` on (`count` of them) lies in the picture, or -1 outside it.
std::vector<int> Sources(int first, int count, int origin, double scale, int limit) {
    std::vector<int> sources(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int at = static_cast<int>(std::floor((first + i - origin + 0.5) * scale));
        sources[static_cast<std::size_t>(i)] = at >= 0 && at < limit ? at : -1;
    }
    return sources;
}

}  // namespace

DesktopPicture::DesktopPicture(Bitmap picture, const Rect& desktop)
    : picture_(std::move(picture)),
      desktop_(desktop),
      scaleX_(desktop.Width() > 0 ? static_cast<double>(picture_.Width()) / desktop.Width() : 1.0),
      scaleY_(desktop.Height() > 0 ? static_cast<double>(picture_.Height()) / desktop.Height() : 1.0) {}

Bitmap DesktopPicture::Cut(const Rect& pixels) const {
    // The whole desktop at its own density: the picture itself, shared.
    if (pixels == desktop_ && picture_.Width() == desktop_.Width() && picture_.Height() == desktop_.Height())
        return picture_;
    Bitmap copy(pixels.Width(), pixels.Height(), kBlack);
    if (copy.Empty() || picture_.Empty()) return copy;
    const std::vector<int> columns =
        Sources(pixels.left, pixels.Width(), desktop_.left, scaleX_, picture_.Width());
    for (int y = 0; y < copy.Height(); ++y) {
        const int row = static_cast<int>(std::floor((pixels.top + y - desktop_.top + 0.5) * scaleY_));
        if (row < 0 || row >= picture_.Height()) continue;
        const ColourValue* from = picture_.Row(row);
        ColourValue* to = copy.Row(y);
        for (std::size_t x = 0; x < columns.size(); ++x)
            if (columns[x] >= 0) to[x] = from[columns[x]];
    }
    return copy;
}

}  // namespace tk
