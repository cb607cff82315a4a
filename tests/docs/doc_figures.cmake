# check_doc_figures(DOC ERRORS_VAR): a page states no figure of the bench by hand. Outside what
# scripts/bench --readme writes (from a "<!-- aacube-bench ...: made by scripts/bench --readme -->"
# line to its "<!-- end of aacube-bench ... -->" line), code blocks and backticked text, no number
# may stand before a unit the bench measures in: milliseconds, levels, percent, "times" or a
# multiple such as "1.2x". The bench's own threshold, "more than 16 levels off", is a setting, not
# a result. A block without its end line is a fault too: it would hide the rest of the page, and
# scripts/bench would overwrite it. ERRORS_VAR receives one line per fault.
include(${CMAKE_CURRENT_LIST_DIR}/doc_lines.cmake)

function(check_doc_figures doc errors_var)
  doc_unfenced_lines("${doc}" lines)
  set(prose "")
  set(skipping FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^<!-- aacube-bench [^>]*: made by scripts/bench --readme -->$")
      set(skipping TRUE)
    elseif(line MATCHES "^<!-- end of aacube-bench [^>]*-->$")
      set(skipping FALSE)
    elseif(NOT skipping)
      string(APPEND prose " ${line}")
    endif()
  endforeach()
  set(errors "")
  if(skipping)
    list(APPEND errors "a block that scripts/bench --readme writes has no end line")
  endif()
  string(APPEND prose " ")
  string(REGEX REPLACE "`[^`]*`" "" prose "${prose}")
  string(REGEX REPLACE "than 16 levels" "" prose "${prose}")
  string(REGEX REPLACE "  +" " " prose "${prose}")
  string(REGEX MATCHALL "[0-9]+([.][0-9]+)?( ?%| ?ms[^a-z]| levels| times|x[^a-z0-9])" figures
    "${prose}")
  foreach(figure IN LISTS figures)
    string(STRIP "${figure}" figure)
    list(APPEND errors "the figure \"${figure}\" is written by hand")
  endforeach()
  set(${errors_var} "${errors}" PARENT_SCOPE)
endfunction()
