# What a Linux install adds to the programs and the README, so that the desktop and man find the
# program and the .deb is what Debian expects: the manual pages, the menu entry with its icon, the
# AppStream metainfo, and in the documentation folder the copyright file (DEP-5) and the
# changelog. Man pages and changelog are installed gzipped, made reproducibly (gzip -9n); the
# pages as configured in the build's packaging/man.
# Included by Packaging.cmake for every build that is not for Windows.

set(aacube_linux ${PROJECT_SOURCE_DIR}/packaging/linux)
set(aacube_generated ${PROJECT_BINARY_DIR}/packaging)
set(aacube_metainfo ${aacube_linux}/org.example.aacube.metainfo.xml)

# The changelog's latest entry and the metainfo's latest release must be this version.
file(STRINGS ${aacube_linux}/changelog aacube_changelog_top LIMIT_COUNT 1)
file(STRINGS ${aacube_metainfo} aacube_metainfo_release REGEX "<release " LIMIT_COUNT 1)
if(NOT aacube_changelog_top MATCHES "^aacube \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/linux/changelog: the latest entry is not version "
    "${PROJECT_VERSION} of project(): ${aacube_changelog_top}")
endif()
if(NOT aacube_metainfo_release MATCHES "version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "${aacube_metainfo}: the latest release is not version "
    "${PROJECT_VERSION} of project(): ${aacube_metainfo_release}")
endif()

# The copyright file, in Debian's machine-readable format, from LICENSE: its copyright line and,
# as the licence's text, everything after that line.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE aacube_license_text)
if(NOT aacube_license_text MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: no \"Copyright (c) ...\" line followed by the licence's text")
endif()
set(aacube_copyright_holders "${CMAKE_MATCH_1}")
# DEP-5 indents the text by one space and writes an empty line as " .".
string(REGEX REPLACE "\n\n" "\n.\n" aacube_license_body "${CMAKE_MATCH_2}")
string(REGEX REPLACE "\n" "\n " aacube_license_body " ${aacube_license_body}")
configure_file(${aacube_linux}/copyright.in ${aacube_generated}/copyright @ONLY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${aacube_linux}/changelog ${aacube_metainfo})

# aacube_gzipped(SOURCE NAME): makes NAME.gz in the build's packaging folder from SOURCE, at
# build time, and adds it to aacube_gzipped_files.
set(aacube_gzipped_files)
function(aacube_gzipped source name)
  set(copy ${aacube_generated}/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  set(aacube_gzipped_files ${aacube_gzipped_files} ${copy}.gz PARENT_SCOPE)
endfunction()
# The manual pages name the version of project() in their footers.
foreach(page aacube aacube-bench)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/man/${page}.1 ${aacube_generated}/man/${page}.1
    @ONLY)
  aacube_gzipped(${aacube_generated}/man/${page}.1 ${page}.1)
endforeach()
aacube_gzipped(${aacube_linux}/changelog changelog)
add_custom_target(aacube_linux_packaging ALL DEPENDS ${aacube_gzipped_files})

# A stripped install (CPack's CPACK_STRIP_FILES, `cmake --install --strip`) runs `strip` with
# no options, which keeps the compiler's .comment section; the programs lose it and .note too,
# as Debian's dh_strip takes them out.
foreach(program aacube aacube-bench)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    set(program \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${AACUBE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\${program}\" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR \"Cannot strip \${program}\")
    endif()
  endif()")
endforeach()

install(FILES ${aacube_generated}/aacube.1.gz ${aacube_generated}/aacube-bench.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${aacube_linux}/aacube.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${aacube_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The HTML docs, registered with doc-base so that documentation browsers list them.
install(FILES ${aacube_linux}/aacube.doc-base DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base
  RENAME aacube)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/aacube-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME aacube.png)
endforeach()
install(FILES ${aacube_generated}/copyright ${aacube_generated}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package's maintainer, and its files' permissions: directories 0755 and files 0644
# (programs 0755), whatever the umask of the build.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${AACUBE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
