#include <malloc.h>

#include <cstdio>
#include <optional>
#include <string>

#include "app/startup.h"
#include "toolkit/qt/qt_backend.h"

namespace {
// Screen snapshots are large and come and go with each picker opening; a fixed threshold keeps
// them in their own mappings, returned when freed, instead of letting the heap keep their pages.
constexpr int kOwnMappingBytes = 1 << 20;
}  // namespace

int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    if (const std::optional<std::string> problem = tk::QtBackend::DisplayProblem()) {
        std::fprintf(stderr, "huewick: %s; run it from a desktop session\n", problem->c_str());
        return 2;
    }
    tk::QtBackend backend(argc, argv);
    return huewick::RunProgram(backend);
}
