#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/colour.h"
#include "toolkit/drawing/bitmap.h"
#include "toolkit/drawing/xpm.h"
#include "toolkit/geometry.h"
#include "toolkit/input.h"

namespace tk::qt {

[[nodiscard]] inline QColor ToQColor(ColourValue c) { return {RedOf(c), GreenOf(c), BlueOf(c)}; }
[[nodiscard]] inline QRect ToQRect(const Rect& r) { return {r.left, r.top, r.Width(), r.Height()}; }
[[nodiscard]] inline Rect FromQRect(const QRect& r) {
    return Rect::FromBounds(r.x(), r.y(), r.width(), r.height());
}
[[nodiscard]] inline QPoint ToQPoint(Point p) { return {p.x, p.y}; }
[[nodiscard]] inline Point FromQPoint(QPoint p) { return {p.x(), p.y()}; }
[[nodiscard]] inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
[[nodiscard]] inline std::string FromQString(const QString& text) { return text.toStdString(); }

// The number of UTF-16 units that the first `bytes` bytes of the UTF-8 `text` decode to.
[[nodiscard]] int Utf16Length(std::string_view text, int bytes);

// Held keys and buttons as the model counts them.
[[nodiscard]] ShiftState ShiftOf(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons);
// The model's button for a Qt button; nothing for buttons the model does not know.
[[nodiscard]] std::optional<MouseButton> ButtonOf(Qt::MouseButton button);
// The virtual-key code of a Qt key (arrows 37-40, letters and digits as upper-case ASCII); 0 when none.
[[nodiscard]] int VirtualKeyOf(int qtKey);

// The bitmap as an opaque image.
[[nodiscard]] QImage ToQImage(const Bitmap& bitmap);
// The pixels of `part`, which lies inside the bitmap.
[[nodiscard]] QImage ToQImage(const Bitmap& bitmap, const Rect& part);
// The same pixels without a copy where the layouts allow: valid only while the bitmap is unchanged.
[[nodiscard]] QImage ViewAsQImage(const Bitmap& bitmap, const Rect& part);
// The bitmap as an image in which pixels of the colour `hole` are fully transparent.
[[nodiscard]] QImage ToQImageWithHoles(const Bitmap& bitmap, ColourValue hole);
// The picture as an image in which its None pixels are fully transparent.
[[nodiscard]] QImage ToQImage(const XpmPicture& picture);
// The image's pixels as colour values; alpha is ignored.
[[nodiscard]] Bitmap FromQImage(const QImage& image);
// Writes the image's pixels into `target` with its top-left at `at`, clipped to the target.
void CopyFromQImage(const QImage& image, Bitmap& target, Point at);

}  // namespace tk::qt
