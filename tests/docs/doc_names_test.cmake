# cmake -DDOC=PAGE -DROOT=SOURCE_TREE [-DNAMES_FUNCTIONS=ON] -P doc_names_test.cmake: fails,
# listing every fault, unless each function and file that PAGE names exists where it says (see
# doc_names.cmake). NAMES_FUNCTIONS: a page that walks through the code, which must name some.
include(${CMAKE_CURRENT_LIST_DIR}/doc_names.cmake)

check_doc_names("${DOC}" "${ROOT}" errors count)
if(NAMES_FUNCTIONS AND count EQUAL 0)
  list(APPEND errors "names no function at all: the pattern `name()` in `path` has gone")
endif()
if(errors)
  string(REPLACE ";" "\n  " lines "${errors}")
  message(FATAL_ERROR "${DOC}:\n  ${lines}")
endif()
message(STATUS "${DOC}: ${count} functions, each defined where the page says, and the files it names")
