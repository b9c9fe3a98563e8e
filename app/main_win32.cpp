#include "app/startup.h"
#include "toolkit/win32/win32_backend.h"

int main() {
    tk::Win32Backend backend;
    return huewick::RunProgram(backend);
}
