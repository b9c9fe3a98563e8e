#include "crash_note.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace huewick::soak {

namespace {

// Written before each program, so that a dying process only has to hand it to write().
char note[160] = "";

void WriteNote() {
    if (note[0] != '\0') (void)!write(STDERR_FILENO, note, std::strlen(note));
}

#if !defined(__SANITIZE_ADDRESS__)
void OnFatalSignal(int signal) {
    WriteNote();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

}  // namespace

void InstallCrashNote() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers keep their own signal handlers and reports; the note comes after them.
    __sanitizer_set_death_callback(&WriteNote);
#else
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, &OnFatalSignal);
#endif
}

void NoteProgram(std::uint64_t seed, int program) {
    std::snprintf(
        note, sizeof note,
        "soak: died while playing program %d of seed %llu; HUEWICK_SOAK_SEED=%llu repeats the run\n", program,
        static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
}

}  // namespace huewick::soak
