# The menu entry's Exec value for install paths a packager may choose: plain, or quoted and escaped as the
# desktop entry format asks, so that a desktop reads back exactly the installed program.
# Run as `cmake -P desktop_exec_test.cmake`; fails with the cases that differ.
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/desktop_exec.cmake)

set(failures "")
# Each case: the program's path, then the Exec value expected.
foreach(case IN ITEMS
    "/usr/bin/huewick|/usr/bin/huewick"
    "/opt/huewick-1.0/bin/huewick|/opt/huewick-1.0/bin/huewick"
    "/opt/colour tools/bin/huewick|\"/opt/colour tools/bin/huewick\""
    "/home/ann/apps;x/huewick|\"/home/ann/apps;x/huewick\""
    "/opt/\$HOME/huewick|\"/opt/\\\\\$HOME/huewick\""
    "/opt/a`b`/huewick|\"/opt/a\\\\`b\\\\`/huewick\""
    "/opt/say \"hi\"/huewick|\"/opt/say \\\\\"hi\\\\\"/huewick\""
    "/opt/back\\slash/huewick|\"/opt/back\\\\\\\\slash/huewick\""
    "/opt/100%/huewick|/opt/100%%/huewick"
    "/opt/~ann/huewick|\"/opt/~ann/huewick\"")
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} path)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${case}" ${after} -1 expected)
  huewick_desktop_exec("${path}" got)
  if(NOT got STREQUAL expected)
    string(APPEND failures "\n  ${path}: expected [${expected}], got [${got}]")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "Exec values that differ:${failures}")
endif()
