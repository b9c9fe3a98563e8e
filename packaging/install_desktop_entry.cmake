# Run when installing: writes the menu entry with the full path of the program being installed, which
# only then is known (`cmake --install --prefix` and cpack choose the prefix). Given
# HUEWICK_DESKTOP_TEMPLATE, HUEWICK_DESKTOP_OUTPUT, HUEWICK_BINDIR (GNUInstallDirs' bin folder) and
# HUEWICK_PROGRAM (the program's file name).
include(${CMAKE_CURRENT_LIST_DIR}/desktop_exec.cmake)

if(IS_ABSOLUTE "${HUEWICK_BINDIR}")
  set(program "${HUEWICK_BINDIR}/${HUEWICK_PROGRAM}")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${HUEWICK_BINDIR}/${HUEWICK_PROGRAM}")
endif()
cmake_path(NORMAL_PATH program)
huewick_desktop_exec("${program}" HUEWICK_DESKTOP_EXEC)
configure_file("${HUEWICK_DESKTOP_TEMPLATE}" "${HUEWICK_DESKTOP_OUTPUT}" @ONLY)
