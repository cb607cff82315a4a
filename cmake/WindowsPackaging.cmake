# The Windows release: the executables' icon and version information, the licences that go with
# them, and the installer. Included by Packaging.cmake before CPack, after the package's name,
# vendor and summary are set.

set(aacube_license ${PROJECT_SOURCE_DIR}/LICENSE)
set(aacube_icon ${PROJECT_SOURCE_DIR}/packaging/icons/aacube.ico)
# The copyright line of the project's licence, for the version information.
file(STRINGS ${aacube_license} aacube_copyright REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT aacube_copyright)
  message(FATAL_ERROR "${aacube_license} has no Copyright line")
endif()

# aacube_windows_resources(TARGET DESCRIPTION): links TARGET with its icon and its version
# information, compiled from packaging/windows/aacube.rc.in.
function(aacube_windows_resources target description)
  set(AACUBE_RC_NAME ${target})
  set(AACUBE_RC_DESCRIPTION "${description}")
  set(AACUBE_RC_COMPANY "${CPACK_PACKAGE_VENDOR}")
  set(AACUBE_RC_COPYRIGHT "${aacube_copyright}")
  set(AACUBE_RC_ICON ${aacube_icon})
  set(rc ${PROJECT_BINARY_DIR}/generated/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/aacube.rc.in ${rc} @ONLY)
  # windres reports no dependencies, so a new icon would not otherwise rebuild the resources.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${aacube_icon})
  add_library(${target}-resources OBJECT ${rc})
  target_link_libraries(${target} PRIVATE ${target}-resources)
endfunction()

aacube_windows_resources(aacube "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}")
aacube_windows_resources(aacube-bench "Measures what multisample anti-aliasing costs in aacube")

# Licences. The programs are linked statically with freeglut, MinGW-w64's run-time (winpthreads
# and the CRT's start-up code) and GCC's run-time libraries, whose licences ask for their notices
# in every copy. The texts are the ones the build used: freeglut's COPYING from its source package
# (kept by aacube_windows_freeglut in scripts/common.sh), and the Debian copyright files of the
# MinGW-w64 packages that provide the libraries.

# aacube_debian_copyright(VARIABLE LIBRARY DOCSTRING): sets the cache VARIABLE, unless given, to
# the copyright file of the Debian package that provides the compiler's LIBRARY.
function(aacube_debian_copyright variable library docstring)
  if(NOT ${variable})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(path "${path}" REALPATH)
    # dpkg-query answers "PACKAGE: PATH".
    execute_process(COMMAND dpkg-query -S "${path}" OUTPUT_VARIABLE owner ERROR_QUIET)
    string(REGEX MATCH "^[^:, ]+" package "${owner}")
    set(copyright "")
    if(package)
      get_filename_component(copyright /usr/share/doc/${package}/copyright REALPATH)
    endif()
    set(${variable} "${copyright}" CACHE FILEPATH "${docstring}" FORCE)
  endif()
  if(NOT EXISTS "${${variable}}")
    message(FATAL_ERROR "No licence text for ${library} (found \"${${variable}}\"); set ${variable}")
  endif()
endfunction()

set(AACUBE_FREEGLUT_LICENSE ${AACUBE_WINDOWS_PREFIX}/share/licenses/freeglut/COPYING
  CACHE FILEPATH "freeglut's COPYING, from the sources of the freeglut the build links")
if(NOT EXISTS "${AACUBE_FREEGLUT_LICENSE}")
  message(FATAL_ERROR "No freeglut licence at \"${AACUBE_FREEGLUT_LICENSE}\"; set "
    "AACUBE_FREEGLUT_LICENSE to the COPYING of the freeglut sources the build links")
endif()
aacube_debian_copyright(AACUBE_MINGW_LICENSE libwinpthread.a
  "Copyright file of MinGW-w64's run-time (winpthreads and the CRT)")
aacube_debian_copyright(AACUBE_GCC_RUNTIME_LICENSE libstdc++.a
  "Copyright file of GCC's run-time libraries (libstdc++, libgcc)")

install(FILES ${aacube_license} DESTINATION . RENAME LICENSE.txt)
install(FILES ${AACUBE_FREEGLUT_LICENSE} DESTINATION licenses RENAME freeglut.txt)
install(FILES ${AACUBE_MINGW_LICENSE} DESTINATION licenses RENAME mingw-w64.txt)
install(FILES ${AACUBE_GCC_RUNTIME_LICENSE} DESTINATION licenses RENAME gcc-runtime.txt)

# The installer: CPack's NSIS generator, with the zip's files. A 64-bit installer (which also
# makes its registry view the 64-bit one), since a 32-bit one does not run under a 64-bit-only
# Wine; it installs into Program Files, adds a Start-menu entry for aacube and an Add/Remove
# Programs entry, and replaces an installed version without asking.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${CPACK_PACKAGE_NAME})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${CPACK_PACKAGE_NAME})
set(CPACK_NSIS_DISPLAY_NAME ${CPACK_PACKAGE_NAME})
set(CPACK_NSIS_PACKAGE_NAME ${CPACK_PACKAGE_NAME})
set(CPACK_NSIS_MENU_LINKS aacube.exe aacube)
set(CPACK_NSIS_INSTALLED_ICON_NAME aacube.exe)
set(CPACK_NSIS_MUI_ICON ${aacube_icon})
set(CPACK_NSIS_MUI_UNIICON ${aacube_icon})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
# CPack's uninstaller removes the product's key under the vendor's, later, but leaves the vendor's
# own key behind. Its own removal of the product's key comes before it reads that key, so removing
# it here first changes nothing for the rest. (NSIS's single quotes, and backslashes twice over:
# CPackConfig.cmake reads the value once more, unescaped.)
set(aacube_vendor_key "Software\\\\${CPACK_PACKAGE_VENDOR}")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
  "DeleteRegKey SHCTX '${aacube_vendor_key}\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}'
  DeleteRegKey /ifempty SHCTX '${aacube_vendor_key}'")
set(CPACK_RESOURCE_FILE_LICENSE ${aacube_license})
