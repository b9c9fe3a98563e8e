#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <memory>
#include <vector>

#include "toolkit/drawing/canvas.h"
#include "toolkit/qt/qt_window_put.h"
#include "toolkit/screen/x11/x11_screen_stretch.h"

namespace tk::qt {

class QtFonts;

// What is drawn straight onto a form: an overlay of the form's size, laid over the model's
// surface when the form paints, kept until the form's size changes. Most forms never draw
// directly, so the overlay's pixels are only made for the first primitive. Each primitive puts the
// pixels it touched on the window at once where it can (WindowPut), or else repaints only them.
class DirectSurface final : public Canvas {
public:
    DirectSurface(QWidget& widget, const QtFonts& fonts);

    // Empties the overlay and gives it the new size.
    void Resize(QSize size);
    // Draws the overlay's pixels within `area` over what the painter holds.
    void PaintOver(QPainter& painter, const QRect& area) const;

    void SetViewport(Point origin, Rect clip) override;
    void FillRect(const Rect& r, ColourValue colour) override;
    void FrameRect(const Rect& r, ColourValue colour) override;
    void Line(Point from, Point to, ColourValue colour) override;
    void FillPolygon(const std::vector<Point>& points, ColourValue colour) override;
    void RoundRect(const Rect& r, Size ellipse, ColourValue fill, ColourValue outline) override;
    void DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source,
                    std::optional<ColourValue> transparent = std::nullopt) override;
    void Text(Point at, std::string_view text, const Font& font) override;
    void DrawScreen(const Rect& dest, const Rect& source) override;

private:
    // Runs one primitive on the overlay and repaints `extent` (origin coordinates) of the form.
    template <class Primitive>
    void DrawPrimitive(const Rect& extent, Primitive draw);
    // The overlay, made at the surface's size at its first use.
    QImage& Overlay();
    // Shows the freshly drawn `area` of the overlay.
    void Touched(const QRect& area);

    QWidget& widget_;
    const QtFonts& fonts_;
    QSize size_;
    QImage overlay_;  // null until something is drawn at this size
    QRect drawn_;     // holds everything drawn since the overlay was last emptied
    Point origin_;
    Rect clip_;  // origin coordinates
    WindowPut put_;
    std::unique_ptr<x11::X11ScreenStretch> stretch_;  // on X11 only
    std::vector<int> columns_;  // a stretch's source column for each touched column, kept between ticks
};

}  // namespace tk::qt
