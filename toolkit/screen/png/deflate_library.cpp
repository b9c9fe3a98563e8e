#include "toolkit/screen/png/deflate_library.h"

#include <optional>

#include "toolkit/screen/library_functions.h"

namespace tk::png {

const DeflateLibrary* Deflate() {
    static const std::optional<DeflateLibrary> library = OpenLibraryFunctions<DeflateLibrary>(
        "libdeflate.so.0", [](const FunctionResolver& resolve, DeflateLibrary& deflate) {
            return resolve("libdeflate_alloc_decompressor", deflate.alloc_decompressor) &&
                   resolve("libdeflate_zlib_decompress", deflate.zlib_decompress) &&
                   resolve("libdeflate_free_decompressor", deflate.free_decompressor) &&
                   resolve("libdeflate_crc32", deflate.crc32);
        });
    return library ? &*library : nullptr;
}

}  // namespace tk::png
