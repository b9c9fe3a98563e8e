# The Windows build: the same windows on the Win32 backend, linked statically into huewick.exe
# with its cursors, icon and manifest as Windows resources.
enable_language(RC)
include(ExternalProject)

# The resource tool runs during the build, so it is built for the build machine.
ExternalProject_Add(win32_resources_tool
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/win32_resources
  BINARY_DIR ${CMAKE_BINARY_DIR}/win32_resources_tool
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${CMAKE_BINARY_DIR}/win32_resources_tool/win32_resources)

set(HUEWICK_WIN32_ICONS ${CMAKE_BINARY_DIR}/win32_icons)
set(HUEWICK_WIN32_ICON_FILES ${HUEWICK_WIN32_ICONS}/PIPE.cur ${HUEWICK_WIN32_ICONS}/HAND.cur
                             ${HUEWICK_WIN32_ICONS}/MAINICON.ico)
add_custom_command(
  OUTPUT ${HUEWICK_WIN32_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HUEWICK_WIN32_ICONS}
  COMMAND ${CMAKE_BINARY_DIR}/win32_resources_tool/win32_resources ${HUEWICK_WIN32_ICONS}
  DEPENDS win32_resources_tool ${CMAKE_BINARY_DIR}/win32_resources_tool/win32_resources
  COMMENT "Writing the cursors and the icon for windres")
# Targets in other directories (the Windows tests) compile the same .rc: they wait for this one.
add_custom_target(win32_icons DEPENDS ${HUEWICK_WIN32_ICON_FILES})
configure_file(${CMAKE_SOURCE_DIR}/resources/win32/huewick.rc.in ${CMAKE_BINARY_DIR}/huewick.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/huewick.rc PROPERTIES
  OBJECT_DEPENDS "${HUEWICK_WIN32_ICON_FILES};${CMAKE_BINARY_DIR}/huewick.exe.manifest")

# What the exe's version information and the installer say about the program.
set(HUEWICK_PUBLISHER "Huewick developers")
set(HUEWICK_DESCRIPTION "Huewick colour tool")
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE HUEWICK_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
set(HUEWICK_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
string(REPLACE "." "," HUEWICK_VERSION_COMMAS "${HUEWICK_VERSION_QUAD}")
configure_file(${CMAKE_SOURCE_DIR}/resources/win32/huewick.exe.manifest.in ${CMAKE_BINARY_DIR}/huewick.exe.manifest @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/win32/version.rc.in ${CMAKE_BINARY_DIR}/huewick_version.rc @ONLY)

# Static: nothing beyond the system's own DLLs.
set(HUEWICK_WIN32_LINK_OPTIONS -static -static-libgcc -static-libstdc++)

add_executable(huewick WIN32 app/main_win32.cpp ${CMAKE_BINARY_DIR}/huewick.rc ${CMAKE_BINARY_DIR}/huewick_version.rc)
target_link_libraries(huewick PRIVATE huewick_core tk_win32)
target_link_options(huewick PRIVATE ${HUEWICK_WIN32_LINK_OPTIONS})
set_target_properties(huewick PROPERTIES OUTPUT_NAME huewick SUFFIX .exe)

# The installer and the portable zip (packaging/windows).
include(cmake/windows_msi.cmake)
add_subdirectory(packaging/windows)

if(HUEWICK_TESTS)
  enable_testing()
  add_subdirectory(tests/win32)
endif()
