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

# Text files with CR LF line ends, as Windows' own editors expect: each is converted at build time
# into windows-text/ and installed from there.
set(aacube_text_dir ${PROJECT_BINARY_DIR}/windows-text)
set(aacube_texts "")

# aacube_install_text(SOURCE DESTINATION NAME): installs SOURCE as DESTINATION/NAME, with CR LF.
function(aacube_install_text source destination name)
  set(converted ${aacube_text_dir}/${destination}/${name})
  add_custom_command(OUTPUT ${converted}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${source} -DOUTPUT=${converted}
      -P ${PROJECT_SOURCE_DIR}/cmake/crlf.cmake
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/crlf.cmake VERBATIM)
  install(FILES ${converted} DESTINATION ${destination})
  set(aacube_texts ${aacube_texts} ${converted} PARENT_SCOPE)
endfunction()

# Licences. The programs are linked statically with freeglut, MinGW-w64's run-time (winpthreads
# and the CRT's start-up code) and GCC's run-time libraries, whose licences ask for their notices
# in every copy. The texts are those of the sources the build used, which scripts/common.sh puts in
# the prefix's share/licenses (aacube_windows_freeglut, aacube_windows_toolchain_licenses), each
# folder with a SOURCE file naming the Debian source package and its version.
set(AACUBE_THIRD_PARTY_LICENSES ${AACUBE_WINDOWS_PREFIX}/share/licenses CACHE PATH
  "Folder of the licence texts of what the Windows programs link statically")
set(aacube_notices
  freeglut/COPYING freeglut.txt
  mingw-w64/COPYING.MinGW-w64-runtime.txt mingw-w64-runtime.txt
  mingw-w64/winpthreads-COPYING winpthreads.txt
  gcc/COPYING.RUNTIME gcc-runtime-library-exception.txt
  gcc/COPYING3 gcc-gpl-3.txt)
# aacube_third_party_file(FILE): FILE under AACUBE_THIRD_PARTY_LICENSES, which must exist.
function(aacube_third_party_file file)
  if(NOT EXISTS "${AACUBE_THIRD_PARTY_LICENSES}/${file}")
    message(FATAL_ERROR "No ${AACUBE_THIRD_PARTY_LICENSES}/${file}; set AACUBE_THIRD_PARTY_LICENSES "
      "to the licences of the sources the build links (see aacube_windows_toolchain_licenses in "
      "scripts/common.sh)")
  endif()
endfunction()
while(aacube_notices)
  list(POP_FRONT aacube_notices file name)
  aacube_third_party_file(${file})
  aacube_install_text(${AACUBE_THIRD_PARTY_LICENSES}/${file} licenses ${name})
endwhile()
# AACUBE_FREEGLUT_SOURCE and the others: "PACKAGE VERSION" of each part's Debian source.
foreach(part FREEGLUT freeglut MINGW mingw-w64 GCC gcc)
  if(part MATCHES "^[A-Z]")
    set(variable AACUBE_${part}_SOURCE)
  else()
    aacube_third_party_file(${part}/SOURCE)
    file(STRINGS ${AACUBE_THIRD_PARTY_LICENSES}/${part}/SOURCE ${variable} LIMIT_COUNT 1)
  endif()
endforeach()
# What the programs contain and which licence covers each part.
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/THIRD-PARTY-NOTICES.txt.in
  ${PROJECT_BINARY_DIR}/generated/THIRD-PARTY-NOTICES.txt @ONLY)
aacube_install_text(${PROJECT_BINARY_DIR}/generated/THIRD-PARTY-NOTICES.txt . THIRD-PARTY-NOTICES.txt)
aacube_install_text(${aacube_license} . LICENSE.txt)

# The user's README, in place of the developers' README.md, with the keys from aacube.exe --help
# itself; the program runs under the cross build's emulator.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "README.txt takes its keys from aacube.exe --help: set "
    "CMAKE_CROSSCOMPILING_EMULATOR to what runs Windows programs here (Wine)")
endif()
string(REPLACE ";" "|" aacube_emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
set(aacube_readme_template ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/generated/README.txt
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:aacube> -DEMULATOR=${aacube_emulator}
    -DTEMPLATE=${aacube_readme_template} -DOUTPUT=${PROJECT_BINARY_DIR}/generated/README.txt
    -DPROJECT_VERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/windows_readme.cmake
  DEPENDS aacube ${aacube_readme_template} ${PROJECT_SOURCE_DIR}/cmake/windows_readme.cmake
  VERBATIM)
aacube_install_text(${PROJECT_BINARY_DIR}/generated/README.txt . README.txt)
# The pages of docs/; their pictures are binary and go as they are.
foreach(page IN LISTS AACUBE_DOC_PAGES)
  get_filename_component(page_name ${page} NAME)
  aacube_install_text(${page} docs ${page_name})
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images DESTINATION docs FILES_MATCHING PATTERN "*.png")
add_custom_target(aacube-windows-texts ALL DEPENDS ${aacube_texts})

# The installer: CPack's NSIS generator, with the zip's files. A 64-bit installer (which also
# makes its registry view the 64-bit one), since a 32-bit one does not run under a 64-bit-only
# Wine; it installs into Program Files, adds a Start-menu entry for aacube and an Add/Remove
# Programs entry, and replaces an installed version without asking. Its pages show our branding
# line and the pictures scripts/pictures draws, and the finish page offers to run aacube.
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${CPACK_PACKAGE_NAME})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${CPACK_PACKAGE_NAME})
set(CPACK_NSIS_DISPLAY_NAME ${CPACK_PACKAGE_NAME})
set(CPACK_NSIS_PACKAGE_NAME ${CPACK_PACKAGE_NAME})
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(CPACK_NSIS_MENU_LINKS aacube.exe aacube)
set(CPACK_NSIS_INSTALLED_ICON_NAME aacube.exe)
set(CPACK_NSIS_MUI_ICON ${aacube_icon})
set(CPACK_NSIS_MUI_UNIICON ${aacube_icon})
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP
  ${PROJECT_SOURCE_DIR}/packaging/windows/installer-welcome.bmp)
set(CPACK_NSIS_MUI_HEADERIMAGE ${PROJECT_SOURCE_DIR}/packaging/windows/installer-header.bmp)
# The programs sit in the installation folder itself, not in bin.
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN aacube.exe)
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

# What CPack's script has no variable for, in NSIS scripts of our own that it includes, configured
# here so that they need no escaping through CPackConfig.cmake: the target, the branding line, the
# installer's own version information and the header picture's side, where CPack's script takes
# its defines; and, at the end of its installing section, the Add/Remove values it leaves out or
# writes as strings.
set(AACUBE_INSTALLER_DESCRIPTION "Installs aacube ${PROJECT_VERSION}")
foreach(script installer-defines installer-registry)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/${script}.nsh.in
    ${PROJECT_BINARY_DIR}/generated/${script}.nsh @ONLY)
endforeach()
set(CPACK_NSIS_DEFINES "!include '${PROJECT_BINARY_DIR}/generated/installer-defines.nsh'")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
  "!include '${PROJECT_BINARY_DIR}/generated/installer-registry.nsh'")
