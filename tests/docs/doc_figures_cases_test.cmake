# cmake -DWORK=EMPTY_DIR -P doc_figures_cases_test.cmake: the figure check of doc_figures.cmake on
# small pages, one case a line: which figures count as written by hand.
include(${CMAKE_CURRENT_LIST_DIR}/doc_figures.cmake)

file(REMOVE_RECURSE "${WORK}")
set(begin "<!-- aacube-bench prose costs: made by scripts/bench --readme -->")
set(end "<!-- end of aacube-bench prose costs -->")

# figures_case(NAME PAGE EXPECTED...): the figures the check must find, in order; none if none
# is given. An EXPECTED of "UNENDED" stands for the fault of a block without its end.
function(figures_case name page)
  file(WRITE "${WORK}/page.md" "${page}\n")
  check_doc_figures("${WORK}/page.md" errors)
  set(expected "")
  foreach(figure IN LISTS ARGN)
    if(figure STREQUAL "UNENDED")
      list(APPEND expected "a block that scripts/bench --readme writes has no end line")
    else()
      list(APPEND expected "the figure \"${figure}\" is written by hand")
    endif()
  endforeach()
  if(errors STREQUAL expected)
    message(STATUS "${name}: as expected")
  else()
    message(SEND_ERROR "${name}: expected \"${expected}\", got \"${errors}\"")
  endif()
endfunction()

figures_case(written-by-the-bench
  "Before.\n${begin}\nThe pass takes 16.3 ms, 1.4 times as long; 48% are off by 12.4 levels.\n${end}\nAfter."
  )
figures_case(settings-and-sizes
  "A 256 x 256 target, 4 samples, 300 frames, an 800 x 800 window, 8-bit levels (0 to 255), more than 16 levels off, 0.2 units a pixel, about 15 seconds"
  )
figures_case(in-code "`Render-To-Texture Time: 0.500 ms` and\n```\n12.4 levels, 48%\n```")
figures_case(milliseconds "The pass takes 16.3 ms with MSAA." "16.3 ms")
figures_case(at-the-end "It takes 16 ms" "16 ms")
figures_case(wrapped-milliseconds "The pass takes 16.3\nms with MSAA." "16.3 ms")
figures_case(levels "from 32.8 to 12.4 levels" "12.4 levels")
figures_case(percent "from 77% to 48%, and 5 %" "77%" "48%" "5 %")
figures_case(times "it is 1.4 times as long" "1.4 times")
figures_case(multiple "a cost of 1.18x over" "1.18x")
figures_case(after-the-block "${begin}\n16.3 ms\n${end}\nand 2.5 ms by hand" "2.5 ms")
figures_case(unended-block "${begin}\n16.3 ms\nand nothing ends it" UNENDED)
