#pragma once

#include <dlfcn.h>

#include <optional>

namespace tk {

// Looks up a function of an opened library by name.
struct FunctionResolver {
    void* library;

    template <class Function>
    bool operator()(const char* name, Function& function) const {
        function = reinterpret_cast<Function>(dlsym(library, name));
        return function != nullptr;
    }
};

// The table of a library's functions that `fill(resolve, table)` looks up, from the library opened for
// good; nothing where the library or one of the functions is missing.
template <class Table, class Fill>
std::optional<Table> OpenLibraryFunctions(const char* file, Fill fill) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    Table table{};
    if (!fill(FunctionResolver{library}, table)) {
        dlclose(library);
        return std::nullopt;
    }
    return table;
}

}  // namespace tk
