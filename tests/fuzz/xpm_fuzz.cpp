// libFuzzer's entry to the XPM reader's fuzz target (fuzz_targets.h).
#include <cstddef>
#include <cstdint>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tk::fuzz::FuzzXpmInput({data, size});
    return 0;
}
