# cmake -DWORK=EMPTY_DIR -P doc_links_cases_test.cmake: the link check of doc_links.cmake on small
# pages beside each other, one case a line: what each kind of broken link gives.
include(${CMAKE_CURRENT_LIST_DIR}/doc_links.cmake)

file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/src/a.cpp" "int a;\n")
file(WRITE "${WORK}/docs/images/picture.png" "")
# The other page: headings that GitHub turns into anchors in each of its ways.
file(WRITE "${WORK}/docs/other.md" [=[
# Other page

## 5. What `SPACE` changes

## Start-up, on each platform ##

```sh
# not a heading: in fenced code
```

## Notes

### Notes

## [Linked](../src/a.cpp) heading
]=])

# doc_case(NAME PAGE EXPECTED): EXPECTED is a piece of the one fault the page must give, or "" for
# none.
function(doc_case name page expected)
  file(WRITE "${WORK}/docs/page.md" "# Page\n\n## A section\n\n${page}\n")
  check_doc_links("${WORK}/docs/page.md" errors)
  list(LENGTH errors faults)
  set(ok FALSE)
  if(expected STREQUAL "")
    if(faults EQUAL 0)
      set(ok TRUE)
    endif()
  else()
    string(FIND "${errors}" "${expected}" at)
    if(faults EQUAL 1 AND at GREATER -1)
      set(ok TRUE)
    endif()
  endif()
  if(ok)
    message(STATUS "${name}: as expected")
  else()
    message(SEND_ERROR "${name}: expected \"${expected}\", got \"${errors}\"")
  endif()
endfunction()

doc_case(all-there
  "[p](other.md), ![p](images/picture.png), [s](../src/a.cpp#L1), [d](images/), [w](https://example.invalid/x#y), [m](mailto:a@example.invalid), [here](#a-section), [t](other.md \"title\")"
  "")
doc_case(github-anchors
  "[a](other.md#5-what-space-changes) [b](other.md#start-up-on-each-platform) [c](other.md#notes) [d](other.md#notes-1) [e](other.md#linked-heading) [f](other.md#other-page)"
  "")
doc_case(broken-link "[x](images/missing.png)" "the link to images/missing.png leads nowhere")
doc_case(broken-page "[x](missing.md#notes)" "the link to missing.md leads nowhere")
doc_case(broken-anchor "[x](other.md#what-space-changes)" "the link to other.md#what-space-changes names no heading of other.md")
doc_case(broken-own-anchor "[x](#a-sectio)" "the link to #a-sectio names no heading of the page")
doc_case(third-of-a-kind "[x](other.md#notes-2)" "the link to other.md#notes-2 names no heading")
doc_case(heading-in-code "[x](other.md#not-a-heading-in-fenced-code)" "names no heading of other.md")
doc_case(wrapped-text "[two\nlines](other.md#notes) and [bad](\nother.md)" "")
doc_case(in-code "`[x](missing.md)` and\n```\n[y](missing.md)\n```" "")
