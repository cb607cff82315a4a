# cmake -DDOC=PAGE -P doc_figures_test.cmake: fails, listing them, if PAGE states a figure of the
# bench that scripts/bench --readme did not write (see doc_figures.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/doc_figures.cmake)

check_doc_figures("${DOC}" errors)
if(errors)
  string(REPLACE ";" "\n  " lines "${errors}")
  message(FATAL_ERROR "${DOC}:\n  ${lines}")
endif()
message(STATUS "${DOC}: no figure of the bench written by hand")
