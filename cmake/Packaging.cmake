# What `cmake --install` puts in place and how CPack packs it: the program, the bench and the
# docs with their pictures, and on Linux what LinuxPackaging.cmake adds. The version is the
# project's own (project() in CMakeLists.txt).
include(GNUInstallDirs)

if(WIN32)
  # A zip unpacks into one folder that holds everything side by side.
  set(AACUBE_INSTALL_BINDIR .)
  set(AACUBE_INSTALL_DOCDIR .)
else()
  set(AACUBE_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(AACUBE_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
endif()

install(TARGETS aacube aacube-bench RUNTIME DESTINATION ${AACUBE_INSTALL_BINDIR})
# The pages of docs/ and CONTRIBUTING.md, installed on every platform as HTML, rendered at build
# time by cmake/doc_html.cmake with cmark-gfm; links to a page lead to its HTML page, those to the
# README to the installed one (README.html on Linux, a user's README made from
# packaging/linux/README.md; README.txt on Windows). The pages refer to their pictures as
# images/NAME.png.
set(AACUBE_DOC_PAGES ${PROJECT_SOURCE_DIR}/docs/how-it-works.md ${PROJECT_SOURCE_DIR}/docs/bench.md
  ${PROJECT_SOURCE_DIR}/docs/building.md ${PROJECT_SOURCE_DIR}/docs/packaging.md)
find_program(AACUBE_MARKDOWN_RENDERER cmark-gfm REQUIRED)
if(WIN32)
  set(aacube_installed_readme README.txt)
else()
  set(aacube_installed_readme README.html)
endif()
set(aacube_html_dir ${PROJECT_BINARY_DIR}/html)
set(aacube_html_pages "")
# aacube_doc_html(PAGE DESTINATION): renders PAGE and installs it into DESTINATION.
function(aacube_doc_html page destination)
  get_filename_component(name ${page} NAME_WE)
  set(html ${aacube_html_dir}/${destination}/${name}.html)
  add_custom_command(OUTPUT ${html}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${page} -DOUTPUT=${html}
      -DRENDERER=${AACUBE_MARKDOWN_RENDERER} -DREADME=${aacube_installed_readme}
      -P ${PROJECT_SOURCE_DIR}/cmake/doc_html.cmake
    DEPENDS ${page} ${PROJECT_SOURCE_DIR}/cmake/doc_html.cmake VERBATIM)
  install(FILES ${html} DESTINATION ${destination})
  set(aacube_html_pages ${aacube_html_pages} ${html} PARENT_SCOPE)
endfunction()
foreach(page IN LISTS AACUBE_DOC_PAGES)
  aacube_doc_html(${page} ${AACUBE_INSTALL_DOCDIR}/docs)
endforeach()
aacube_doc_html(${PROJECT_SOURCE_DIR}/CONTRIBUTING.md ${AACUBE_INSTALL_DOCDIR})
if(NOT WIN32)
  # The user's README, which starts with running the program; its links name the HTML pages.
  aacube_doc_html(${PROJECT_SOURCE_DIR}/packaging/linux/README.md ${AACUBE_INSTALL_DOCDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/README.md DESTINATION ${AACUBE_INSTALL_DOCDIR})
endif()
add_custom_target(aacube-doc-html ALL DEPENDS ${aacube_html_pages})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images DESTINATION ${AACUBE_INSTALL_DOCDIR}/docs
  FILES_MATCHING PATTERN "*.png")

set(CPACK_PACKAGE_NAME aacube)
set(CPACK_PACKAGE_VENDOR "aacube developers")
# Whoever builds the packages sets this to their own name and address.
set(AACUBE_MAINTAINER "aacube developers <aacube@example.org>" CACHE STRING
  "Name and e-mail address of the packages' maintainer, as \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${AACUBE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "OpenGL demonstration of framebuffer objects and multisample anti-aliasing")
# Lines of at most 80 characters, as Debian's package descriptions want them.
set(CPACK_PACKAGE_DESCRIPTION
  "aacube renders a lit, spinning teapot into a 4-sample offscreen framebuffer,\n\
resolves it into a mipmapped texture and shows that texture on a cube the user\n\
orbits with the mouse. SPACE switches between the multisample and the\n\
single-sample path. aacube-bench measures what MSAA costs.")
set(CPACK_STRIP_FILES ON)

if(NOT WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/LinuxPackaging.cmake)
  # The Debian package; the Windows build makes the zip, whose folder is the prefix.
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  # dpkg-shlibdeps names the packages of the libraries the binaries link: freeglut, GLU, the GL
  # dispatch libraries (whose own dependencies bring Mesa), the C and C++ run-time.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackaging.cmake)
endif()

include(CPack)
