#include "colour/sample_average.h"

#include <algorithm>

#include "colour/css_colour.h"

namespace huewick {

std::optional<tk::ColourValue> AverageSample(const PixelView& picture, int x, int y, SampleSize size) {
    const int reach = static_cast<int>(size) / 2;
    const int left = std::max(x - reach, 0);
    const int right = std::min(x + reach, picture.width - 1);
    const int top = std::max(y - reach, 0);
    const int bottom = std::min(y + reach, picture.height - 1);
    if (left > right || top > bottom) return std::nullopt;

    LinearRgb sum;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const tk::ColourValue pixel =
                picture.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.width) +
                               static_cast<std::size_t>(column)];
            const LinearRgb linear =
                LinearOf(RgbOf(Channels{tk::RedOf(pixel), tk::GreenOf(pixel), tk::BlueOf(pixel)}));
            sum.red += linear.red;
            sum.green += linear.green;
            sum.blue += linear.blue;
        }
    }
    const double count = static_cast<double>((right - left + 1) * (bottom - top + 1));
    const Channels average = ChannelsOf(EncodedOf({sum.red / count, sum.green / count, sum.blue / count}));
    return tk::Rgb(average.red, average.green, average.blue);
}

}  // namespace huewick
