# Windows packages: the files a package holds, staged in one folder, and huewick_add_msi, which makes
# an installer of them with wixl (Debian package wixl) from packaging/windows/huewick.wxs.
find_program(HUEWICK_WIXL wixl)
if(NOT HUEWICK_WIXL)
  message(FATAL_ERROR "wixl not found; install the Debian package wixl")
endif()

# The same for every version, so that Windows Installer knows each as an upgrade of the others.
set(HUEWICK_MSI_UPGRADE_CODE "E87E6924-B12C-437B-8837-E1F221150808")

# The folder is also the portable zip's one folder. wixl finds sources only relative to the folder
# it runs in, so the installer is made from the build folder.
set(HUEWICK_PACKAGE_DIR_NAME huewick-${PROJECT_VERSION})
set(HUEWICK_PACKAGE_DIR ${CMAKE_BINARY_DIR}/${HUEWICK_PACKAGE_DIR_NAME})
# Text files with the line ends Windows programs expect.
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${HUEWICK_PACKAGE_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in ${HUEWICK_PACKAGE_DIR}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
set(HUEWICK_PACKAGE_FILES ${HUEWICK_PACKAGE_DIR}/huewick.exe ${HUEWICK_PACKAGE_DIR}/LICENSE.txt
                          ${HUEWICK_PACKAGE_DIR}/README.txt)
add_custom_command(
  OUTPUT ${HUEWICK_PACKAGE_DIR}/huewick.exe
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:huewick> ${HUEWICK_PACKAGE_DIR}/huewick.exe
  DEPENDS huewick
  COMMENT "Staging huewick.exe for the Windows packages"
  VERBATIM)
add_custom_target(huewick_package_files DEPENDS ${HUEWICK_PACKAGE_FILES})

# The installer of this version.
set(HUEWICK_MSI ${CMAKE_BINARY_DIR}/huewick-${PROJECT_VERSION}.msi)

# Makes OUTPUT, the installer of the staged files as version VERSION, with the target TARGET. The
# product code is derived from the version: each version has its own, and rebuilding one gives the same.
function(huewick_add_msi target output version)
  string(UUID product_code NAMESPACE ${HUEWICK_MSI_UPGRADE_CODE} NAME "Huewick ${version}" TYPE SHA1 UPPER)
  file(RELATIVE_PATH icon ${CMAKE_BINARY_DIR} ${HUEWICK_WIN32_ICONS}/MAINICON.ico)
  set(wxs ${CMAKE_SOURCE_DIR}/packaging/windows/huewick.wxs)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${HUEWICK_WIXL} --arch x64 -o ${output} -D Version=${version} -D ProductCode=${product_code}
            -D UpgradeCode=${HUEWICK_MSI_UPGRADE_CODE} -D Publisher=${HUEWICK_PUBLISHER}
            -D Files=${HUEWICK_PACKAGE_DIR_NAME} -D Icon=${icon} ${wxs}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DEPENDS ${wxs} ${HUEWICK_PACKAGE_FILES} ${HUEWICK_WIN32_ICONS}/MAINICON.ico
    COMMENT "Making the installer ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
  add_dependencies(${target} huewick_package_files win32_icons)
endfunction()
