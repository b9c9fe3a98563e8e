#include "toolkit/win32/win32_process_start.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>

#include "toolkit/win32/win32_text.h"

namespace tk::win32 {

namespace {

[[nodiscard]] bool Leads(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

std::vector<std::string> CommandLineArguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return {};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(Narrow(wide[i]));
    LocalFree(wide);
    return arguments;
}

void AttachParentConsole() {
    const bool outLeads = Leads(STD_OUTPUT_HANDLE);
    const bool errLeads = Leads(STD_ERROR_HANDLE);
    if (outLeads && errLeads) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    // A stream that cannot be reopened stays as it was: nothing it prints is seen, as before.
    if (!outLeads && std::freopen("CONOUT$", "w", stdout) == nullptr) return;
    if (!errLeads) (void)std::freopen("CONOUT$", "w", stderr);
}

}  // namespace tk::win32
