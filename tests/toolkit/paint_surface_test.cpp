#include <gtest/gtest.h>

#include <optional>

#include "toolkit/controls/image.h"
#include "toolkit/controls/panel.h"
#include "toolkit/drawing/bitmap_canvas.h"

namespace tk {
namespace {

constexpr ColourValue kUnpainted = Rgb(1, 2, 3);
constexpr ColourValue kGround = Rgb(200, 200, 200);
constexpr ColourValue kPicture = Rgb(10, 120, 240);

struct Layout {
    const char* what;
    bool stretch;
    bool center;
    Size picture;
    std::optional<ColourValue> transparent;
};

// The ground is left out only where a picture hides it: whatever the picture's placement, every
// pixel of the window ends up painted, with the picture or with the ground.
TEST(PaintSurface, EveryPixelIsPaintedWhereverThePictureLies) {
    const Layout layouts[] = {
        {"natural size, smaller than the image", false, false, {5, 3}, std::nullopt},
        {"natural size, larger than the image", false, false, {30, 30}, std::nullopt},
        {"centred", false, true, {4, 2}, std::nullopt},
        {"stretched", true, false, {2, 2}, std::nullopt},
        {"with see-through pixels", true, false, {2, 2}, kPicture},
    };
    for (const Layout& layout : layouts) {
        Panel window;
        window.SetColour(kGround);
        window.SetBounds(0, 0, 16, 12);
        Image image;
        image.SetParent(&window);
        image.SetBounds(2, 3, 10, 6);
        image.SetStretch(layout.stretch);
        image.SetCenter(layout.center);
        image.SetTransparentColour(layout.transparent);
        image.SetPicture(Bitmap(layout.picture.width, layout.picture.height, kPicture));

        Bitmap surface(16, 12, kUnpainted);
        BitmapCanvas canvas(surface);
        window.PaintSurface(canvas, window.ClientRect());
        int unpainted = 0;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x) unpainted += surface.Pixel(x, y) == kUnpainted;
        EXPECT_EQ(unpainted, 0) << layout.what;
        EXPECT_EQ(surface.Pixel(0, 0), kGround) << layout.what;
        EXPECT_EQ(surface.Pixel(5, 5), layout.transparent ? kGround : kPicture) << layout.what;
    }
}

}  // namespace
}  // namespace tk
