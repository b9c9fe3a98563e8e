#pragma once

#include <cstdint>

namespace huewick::soak {

// If the soak dies of a crash or a sanitizer report, prints which program of which seed was
// playing, so that the run can be repeated.
void InstallCrashNote();
// Called before each program starts playing.
void NoteProgram(std::uint64_t seed, int program);

}  // namespace huewick::soak
