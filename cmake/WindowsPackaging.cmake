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

# aacube_windows_resources(TARGET DESCRIPTION): links TARGET with its icon, its version
# information and its application manifest, compiled from packaging/windows/aacube.rc.in and
# packaging/windows/aacube.manifest.in.
function(aacube_windows_resources target description)
  set(AACUBE_RC_NAME ${target})
  set(AACUBE_RC_DESCRIPTION "${description}")
  set(AACUBE_RC_COMPANY "${CPACK_PACKAGE_VENDOR}")
  # The manifest's assembly name takes no spaces.
  string(REGEX REPLACE "[^A-Za-z0-9]+" "-" AACUBE_RC_COMPANY_ID "${CPACK_PACKAGE_VENDOR}")
  set(AACUBE_RC_COPYRIGHT "${aacube_copyright}")
  set(AACUBE_RC_ICON ${aacube_icon})
  set(AACUBE_RC_MANIFEST ${PROJECT_BINARY_DIR}/generated/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/aacube.manifest.in ${AACUBE_RC_MANIFEST}
    @ONLY)
  set(rc ${PROJECT_BINARY_DIR}/generated/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/aacube.rc.in ${rc} @ONLY)
  # windres reports no dependencies, so a new icon or manifest would not otherwise rebuild the
  # resources.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${aacube_icon};${AACUBE_RC_MANIFEST}")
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
add_custom_target(aacube-windows-texts ALL DEPENDS ${aacube_texts})

# The installer: CPack's NSIS generator, with the zip's files, through our own script,
# packaging/windows/NSIS.template.in. A 64-bit installer (which also makes its registry view the
# 64-bit one), since a 32-bit one does not run under a 64-bit-only Wine; it installs into Program
# Files, adds one Start-menu shortcut for aacube and an Add/Remove Programs entry, and replaces an
# installed version once the user has clicked Install. Its pages show our branding line and the
# pictures scripts/pictures draws, and the finish page offers to run aacube as the user.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows ${CMAKE_MODULE_PATH})
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${CPACK_PACKAGE_NAME})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${CPACK_PACKAGE_NAME})
set(CPACK_NSIS_DISPLAY_NAME ${CPACK_PACKAGE_NAME})
set(CPACK_NSIS_PACKAGE_NAME ${CPACK_PACKAGE_NAME})
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(CPACK_NSIS_INSTALLED_ICON_NAME aacube.exe)
set(CPACK_NSIS_MUI_ICON ${aacube_icon})
set(CPACK_NSIS_MUI_UNIICON ${aacube_icon})
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP
  ${PROJECT_SOURCE_DIR}/packaging/windows/installer-welcome.bmp)
set(CPACK_NSIS_MUI_HEADERIMAGE ${PROJECT_SOURCE_DIR}/packaging/windows/installer-header.bmp)
# The licence page's box wraps what it is given, and LICENSE's own line breaks would break its
# lines again where the box is narrower: each paragraph becomes one line (with CR LF ends). A
# match takes the first letter of the next line along, so the second pass joins the breaks that
# the first one skipped.
file(READ ${aacube_license} aacube_license_text)
string(REGEX REPLACE "([^\n])\n([^\n])" "\\1 \\2" aacube_license_text "${aacube_license_text}")
string(REGEX REPLACE "([^\n])\n([^\n])" "\\1 \\2" aacube_license_text "${aacube_license_text}")
string(REPLACE "\n" "\r\n" aacube_license_text "${aacube_license_text}")
file(WRITE ${PROJECT_BINARY_DIR}/generated/installer-license.txt "${aacube_license_text}")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${aacube_license})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/generated/installer-license.txt)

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
