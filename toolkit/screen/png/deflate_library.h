#pragma once

#include <libdeflate.h>

namespace tk::png {

// libdeflate's functions, from its library opened at the first screenshot a Wayland session reads: an X11
// session neither loads it nor needs it installed.
struct DeflateLibrary {
    decltype(&libdeflate_alloc_decompressor) alloc_decompressor;
    decltype(&libdeflate_zlib_decompress) zlib_decompress;
    decltype(&libdeflate_free_decompressor) free_decompressor;
    decltype(&libdeflate_crc32) crc32;
};

// The library, opened once and kept; nullptr where it or one of its functions is missing.
[[nodiscard]] const DeflateLibrary* Deflate();

}  // namespace tk::png
