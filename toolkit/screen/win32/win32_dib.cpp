/*
 * Grows a GDI drawing surface by building a larger one, copying the old pixels over and only then
 * dropping the old one.
 */
#include "toolkit/screen/win32/win32_dib.h"

#include <algorithm>

namespace tk::win32 {

Dib::~Dib() { Release(); }

void Dib::Release() {
    if (dc_) {
        // A bitmap still selected into a context cannot be deleted, so the context gets its first
        // one back.
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    bits_ = nullptr;
    size_ = {};
}

void Dib::Reserve(Size size) {
    if (size.width <= size_.width && size.height <= size_.height && dc_) return;
    // Neither side shrinks: 100 by 50 asked for 80 by 60 becomes 100 by 60.
    const Size grown{std::max({size.width, size_.width, 1}), std::max({size.height, size_.height, 1})};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = grown.width;
    info.bmiHeader.biHeight = -grown.height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // On failure the earlier surface, if there is one, stays in use.
    if (!bitmap) return;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    // What was drawn stays: a direct drawing shows parts of the buffer that no repaint covered.
    if (dc_) BitBlt(dc, 0, 0, size_.width, size_.height, dc_, 0, 0, SRCCOPY);
    Release();
    dc_ = dc;
    bitmap_ = bitmap;
    previous_ = previous;
    bits_ = static_cast<std::uint32_t*>(bits);
    size_ = grown;
}

}  // namespace tk::win32
