#include "designer/palette_picture.h"

namespace huewick {

namespace {
constexpr int kColumns = 36;
constexpr int kRows = 6;
constexpr int kPitch = 10;
constexpr int kLevels[] = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
}  // namespace

tk::Bitmap PalettePicture() {
    tk::Bitmap picture(kColumns * kPitch + 1, kRows * kPitch + 1, tk::kBlack);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const tk::ColourValue colour = tk::Rgb(kLevels[row], kLevels[column / 6], kLevels[column % 6]);
            for (int y = 1; y < kPitch; ++y)
                for (int x = 1; x < kPitch; ++x)
                    picture.SetPixel(column * kPitch + x, row * kPitch + y, colour);
        }
    }
    return picture;
}

}  // namespace huewick
