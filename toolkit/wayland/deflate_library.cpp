#include "toolkit/wayland/deflate_library.h"

#include <dlfcn.h>

#include <optional>

namespace tk::wayland {

namespace {

constexpr const char* kLibrary = "libdeflate.so.0";

template <class Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<DeflateLibrary> Open() {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    DeflateLibrary deflate{};
    const bool complete = Resolve(library, "libdeflate_alloc_decompressor", deflate.alloc_decompressor) &&
                          Resolve(library, "libdeflate_zlib_decompress", deflate.zlib_decompress) &&
                          Resolve(library, "libdeflate_free_decompressor", deflate.free_decompressor) &&
                          Resolve(library, "libdeflate_crc32", deflate.crc32);
    if (!complete) {
        dlclose(library);
        return std::nullopt;
    }
    return deflate;
}

}  // namespace

const DeflateLibrary* Deflate() {
    static const std::optional<DeflateLibrary> library = Open();
    return library ? &*library : nullptr;
}

}  // namespace tk::wayland
