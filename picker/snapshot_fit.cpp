#include "picker/snapshot_fit.h"

#include "toolkit/bitmap_canvas.h"

namespace huewick {

tk::Bitmap FitToSize(tk::Bitmap picture, tk::Size size) {
    if (picture.Width() == size.width && picture.Height() == size.height) return picture;
    tk::Bitmap fitted(size.width, size.height, tk::kBlack);
    fitted.SetPixelRatio(picture.PixelRatio());
    tk::BitmapCanvas(fitted).DrawBitmap(fitted.Bounds(), picture, picture.Bounds());
    return fitted;
}

}  // namespace huewick
