# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HUEWICK_MINGW_PREFIX x86_64-w64-mingw32)
# The posix flavour has std::thread and std::mutex, which GoogleTest's build checks for.
set(CMAKE_C_COMPILER ${HUEWICK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HUEWICK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${HUEWICK_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${HUEWICK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs run the tests' discovery and the build-time tools through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
