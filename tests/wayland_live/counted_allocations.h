#pragma once

#include <cstddef>

namespace tk::testing {

// How many times this process has called operator new so far: a test takes the difference around a
// call that must allocate nothing.
[[nodiscard]] std::size_t AllocationsSoFar();

}  // namespace tk::testing
