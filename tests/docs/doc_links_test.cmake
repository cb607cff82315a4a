# cmake -DDOC=PAGE -P doc_links_test.cmake: fails, listing every fault, unless each relative link
# and #anchor of PAGE resolves (see doc_links.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/doc_links.cmake)

check_doc_links("${DOC}" errors)
doc_link_targets("${DOC}" targets)
list(LENGTH targets count)
if(errors)
  string(REPLACE ";" "\n  " lines "${errors}")
  message(FATAL_ERROR "${DOC}:\n  ${lines}")
endif()
message(STATUS "${DOC}: ${count} links, each leading where it says")
