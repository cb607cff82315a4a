# Installs the build in BUILD_DIR into the empty prefix PREFIX and compares the files that land
# there with the list below: the program, the bench and the docs as HTML with their pictures and
# CONTRIBUTING, and on Linux the user's README (as it is and as HTML), the manual pages, the menu entry, the icons, the metainfo,
# the copyright file and the changelog, on Windows the user's README.txt, the licence and the
# notices of what the programs link statically; nothing else. WINDOWS selects the zip's flat
# layout, whose text files all end their lines with CR LF. Every link of the HTML pages must
# resolve there.
if(WINDOWS)
  set(expected
    LICENSE.txt
    README.txt
    THIRD-PARTY-NOTICES.txt
    aacube-bench.exe
    aacube.exe
    CONTRIBUTING.html
    docs/bench.html
    docs/building.html
    docs/how-it-works.html
    docs/packaging.html
    docs/images/bench-quality.png
    docs/images/bench.png
    docs/images/edge-crop.png
    docs/images/frame.png
    docs/images/lens-resolve.png
    docs/images/lens-ring.png
    docs/images/lens-shading.png
    docs/images/lens-zoom.png
    docs/images/lens.png
    docs/images/offscreen-msaa.png
    docs/images/offscreen-single.png
    docs/images/window-msaa.png
    docs/images/window-single.png
    licenses/freeglut.txt
    licenses/gcc-gpl-3.txt
    licenses/gcc-runtime-library-exception.txt
    licenses/mingw-w64-runtime.txt
    licenses/winpthreads.txt)
else()
  set(expected
    bin/aacube
    bin/aacube-bench
    share/applications/aacube.desktop
    share/doc-base/aacube
    share/doc/aacube/CONTRIBUTING.html
    share/doc/aacube/README.html
    share/doc/aacube/README.md
    share/doc/aacube/changelog.gz
    share/doc/aacube/copyright
    share/doc/aacube/docs/bench.html
    share/doc/aacube/docs/building.html
    share/doc/aacube/docs/how-it-works.html
    share/doc/aacube/docs/packaging.html
    share/doc/aacube/docs/images/bench-quality.png
    share/doc/aacube/docs/images/bench.png
    share/doc/aacube/docs/images/edge-crop.png
    share/doc/aacube/docs/images/frame.png
    share/doc/aacube/docs/images/lens-resolve.png
    share/doc/aacube/docs/images/lens-ring.png
    share/doc/aacube/docs/images/lens-shading.png
    share/doc/aacube/docs/images/lens-zoom.png
    share/doc/aacube/docs/images/lens.png
    share/doc/aacube/docs/images/offscreen-msaa.png
    share/doc/aacube/docs/images/offscreen-single.png
    share/doc/aacube/docs/images/window-msaa.png
    share/doc/aacube/docs/images/window-single.png
    share/icons/hicolor/128x128/apps/aacube.png
    share/icons/hicolor/16x16/apps/aacube.png
    share/icons/hicolor/24x24/apps/aacube.png
    share/icons/hicolor/256x256/apps/aacube.png
    share/icons/hicolor/32x32/apps/aacube.png
    share/icons/hicolor/48x48/apps/aacube.png
    share/icons/hicolor/64x64/apps/aacube.png
    share/man/man1/aacube-bench.1.gz
    share/man/man1/aacube.1.gz
    share/metainfo/org.example.aacube.metainfo.xml)
endif()

file(REMOVE_RECURSE "${PREFIX}")
file(MAKE_DIRECTORY "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " installed_lines "${installed}")
  string(REPLACE ";" "\n  " expected_lines "${expected}")
  message(FATAL_ERROR
    "cmake --install put in place:\n  ${installed_lines}\nexpected:\n  ${expected_lines}")
endif()

if(WINDOWS)
  foreach(file IN LISTS installed)
    if(file MATCHES "\\.(txt|md)$")
      # As hex, a byte a word: file(READ) would drop the CRs.
      file(READ "${PREFIX}/${file}" hex HEX)
      string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
      string(REPLACE "0d 0a " "" rest "${bytes}")
      if(NOT bytes MATCHES "0d 0a " OR rest MATCHES "(^| )0[ad] ")
        message(FATAL_ERROR "${file} has lines that do not end in CR LF")
      endif()
    endif()
  endforeach()
endif()

# The installed HTML pages' links and pictures all resolve in the installed layout.
include(${CMAKE_CURRENT_LIST_DIR}/html_links.cmake)
check_html_links("${PREFIX}" errors count)
if(errors)
  string(REPLACE ";" "\n  " lines "${errors}")
  message(FATAL_ERROR "links of the installed HTML pages that lead nowhere:\n  ${lines}")
endif()
