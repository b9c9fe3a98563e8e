#include "toolkit/qt/qt_convert.h"

#include <bit>

namespace tk::qt {

namespace {

constexpr QRgb kClear = 0;

struct KeyCode {
    int qtKey;
    int virtualKey;
};

// Keys whose virtual-key code differs from their Qt code; letters and digits share theirs.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 8},     {Qt::Key_Tab, 9},         {Qt::Key_Backtab, 9},     {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},        {Qt::Key_Shift, 16},      {Qt::Key_Control, 17},    {Qt::Key_Alt, 18},
    {Qt::Key_Escape, 27},       {Qt::Key_Space, 32},      {Qt::Key_PageUp, 33},     {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},          {Qt::Key_Home, 36},       {Qt::Key_Left, vk::Left}, {Qt::Key_Up, vk::Up},
    {Qt::Key_Right, vk::Right}, {Qt::Key_Down, vk::Down}, {Qt::Key_Insert, 45},     {Qt::Key_Delete, 46},
    {Qt::Key_F1, 112},          {Qt::Key_F2, 113},        {Qt::Key_F3, 114},        {Qt::Key_F4, 115},
    {Qt::Key_F5, 116},          {Qt::Key_F6, 117},        {Qt::Key_F7, 118},        {Qt::Key_F8, 119},
    {Qt::Key_F9, 120},          {Qt::Key_F10, 121},       {Qt::Key_F11, 122},       {Qt::Key_F12, 123},
};

[[nodiscard]] QRgb ToQRgb(ColourValue c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace

int Utf16Length(std::string_view text, int bytes) {
    const auto size = static_cast<int>(text.size());
    const int clamped = bytes < 0 ? 0 : (bytes > size ? size : bytes);
    return static_cast<int>(ToQString(text.substr(0, static_cast<std::size_t>(clamped))).size());
}

ShiftState ShiftOf(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons) {
    ShiftState s;
    if (keys & Qt::ShiftModifier) s = s | Shift::Shift;
    if (keys & Qt::AltModifier) s = s | Shift::Alt;
    if (keys & Qt::ControlModifier) s = s | Shift::Ctrl;
    if (buttons & Qt::LeftButton) s = s | Shift::Left;
    if (buttons & Qt::RightButton) s = s | Shift::Right;
    if (buttons & Qt::MiddleButton) s = s | Shift::Middle;
    return s;
}

std::optional<MouseButton> ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return MouseButton::Left;
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

int VirtualKeyOf(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    for (const KeyCode& k : kKeyCodes)
        if (k.qtKey == qtKey) return k.virtualKey;
    return 0;
}

QImage ToQImage(const Bitmap& bitmap) { return ToQImage(bitmap, bitmap.Bounds()); }

QImage ViewAsQImage(const Bitmap& bitmap, const Rect& part) {
    // Colour values lie in memory as red, green, blue and a zero byte, which Qt reads as RGBX
    // (and treats as opaque) on a little-endian machine.
    if constexpr (std::endian::native == std::endian::little) {
        return QImage(reinterpret_cast<const uchar*>(bitmap.Row(part.top) + part.left), part.Width(),
                      part.Height(), static_cast<qsizetype>(bitmap.Width()) * 4, QImage::Format_RGBX8888);
    } else {
        return ToQImage(bitmap, part);
    }
}

QImage ToQImage(const Bitmap& bitmap, const Rect& part) {
    QImage image(part.Width(), part.Height(), QImage::Format_RGB32);
    for (int y = 0; y < part.Height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const ColourValue* row = bitmap.Row(part.top + y) + part.left;
        for (int x = 0; x < part.Width(); ++x) line[x] = ToQRgb(row[x]);
    }
    return image;
}

QImage ToQImageWithHoles(const Bitmap& bitmap, ColourValue hole) {
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const ColourValue* row = bitmap.Row(y);
        for (int x = 0; x < bitmap.Width(); ++x) line[x] = row[x] == hole ? kClear : ToQRgb(row[x]);
    }
    return image;
}

QImage ToQImage(const XpmPicture& picture) {
    const Bitmap& pixels = picture.pixels;
    QImage image(pixels.Width(), pixels.Height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.Height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pixels.Width(); ++x)
            line[x] = picture.IsOpaque(x, y) ? ToQRgb(pixels.Pixel(x, y)) : kClear;
    }
    return image;
}

Bitmap FromQImage(const QImage& image) {
    Bitmap bitmap(image.width(), image.height(), kBlack);
    CopyFromQImage(image, bitmap, {0, 0});
    return bitmap;
}

void CopyFromQImage(const QImage& image, Bitmap& target, Point at) {
    // These two lie in memory alike and their alpha is ignored; others are made so first.
    const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QImage rgb = direct ? image : image.convertToFormat(QImage::Format_RGB32);
    const Rect area = Rect::FromBounds(at.x, at.y, rgb.width(), rgb.height()).Intersect(target.Bounds());
    for (int y = area.top; y < area.bottom; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y - at.y)) - at.x;
        ColourValue* row = target.Row(y);
        // 0xAARRGGBB to red in the lowest byte, written so that the compiler can vectorise it.
        for (int x = area.left; x < area.right; ++x)
            row[x] = ((line[x] >> 16) & 0xFFu) | (line[x] & 0xFF00u) | ((line[x] & 0xFFu) << 16);
    }
}

}  // namespace tk::qt
