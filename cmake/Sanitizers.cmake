# AACUBE_SANITIZE: every target built with AddressSanitizer and UndefinedBehaviorSanitizer, and
# every executable (the program, the tests, the tools) linked with sanitizer_support.cpp, which
# gives them the same settings whether started by ctest or by hand.
if(NOT AACUBE_SANITIZE)
  return()
endif()

# -O1 with line tables, as AddressSanitizer advises: its reports keep their file and line, and
# the instrumented build compiles in well under half the time of -O2 -g.
add_compile_options(-O1 -g1
  -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
find_file(AACUBE_SWRAST_DRI swrast_dri.so
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib64/dri /usr/lib/dri NO_DEFAULT_PATH)
if(NOT AACUBE_SWRAST_DRI)
  set(AACUBE_SWRAST_DRI swrast_dri.so)
endif()
add_library(aacube_sanitizer_support OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_support.cpp)
target_compile_definitions(aacube_sanitizer_support PRIVATE AACUBE_SWRAST_DRI="${AACUBE_SWRAST_DRI}")
link_libraries(aacube_sanitizer_support ${CMAKE_DL_LIBS})
