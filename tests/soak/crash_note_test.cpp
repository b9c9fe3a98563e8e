#include "crash_note.h"

#include <gtest/gtest.h>

#include <csignal>

namespace huewick::soak {
namespace {

TEST(CrashNoteDeathTest, ACrashNamesTheProgramAndSeedThatWerePlaying) {
    EXPECT_DEATH(
        {
            InstallCrashNote();
            NoteProgram(424242, 17);
            std::raise(SIGSEGV);
        },
        "program 17 of seed 424242; HUEWICK_SOAK_SEED=424242 repeats the run");
}

}  // namespace
}  // namespace huewick::soak
