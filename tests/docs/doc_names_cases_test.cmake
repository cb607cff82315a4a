# cmake -DWORK=EMPTY_DIR -P doc_names_cases_test.cmake: the page check of doc_names.cmake on small
# pages about a small source tree, one case a line: what each kind of wrong name gives.
include(${CMAKE_CURRENT_LIST_DIR}/doc_names.cmake)

file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/src/a.cpp" [=[
#include "a.h"

namespace {

int helper(int x) {
    return x;
}

}  // namespace

void Widget::draw(int a,
                  int b) const {
    helper(a + b);
}

void declaredOnly(int);

void caller() {
    declaredOnly(1);
    if (check(2)) {
        helper(3);
    }
}
]=])
file(WRITE "${WORK}/src/b.cpp" [=[
void user() {
    helper(4);
}
]=])
file(WRITE "${WORK}/docs/picture.png" "")
# What the build makes, which the tree leaves out.
file(WRITE "${WORK}/.gitignore" "/build/\n/build-*/\n/dist/\n*.o\n")
file(WRITE "${WORK}/build/present.txt" "")

set(failures 0)
# doc_case(NAME PAGE EXPECTED): EXPECTED is a piece of the one fault the page must give, or "" for
# none.
function(doc_case name page expected)
  file(WRITE "${WORK}/docs/page.md" "${page}\n")
  check_doc_names("${WORK}/docs/page.md" "${WORK}" errors count)
  list(LENGTH errors faults)
  if(expected STREQUAL "")
    set(ok FALSE)
    if(faults EQUAL 0)
      set(ok TRUE)
    endif()
  else()
    string(FIND "${errors}" "${expected}" at)
    set(ok FALSE)
    if(faults EQUAL 1 AND at GREATER -1)
      set(ok TRUE)
    endif()
  endif()
  if(ok)
    message(STATUS "${name}: as expected (${count} functions)")
  else()
    message(SEND_ERROR "${name}: expected \"${expected}\", got \"${errors}\"")
  endif()
endfunction()

doc_case(all-there
  "`helper()` in `src/a.cpp` and `Widget::draw()` in `src/a.cpp`; `helper()` again, `src/a.cpp`, `src/`, `docs/picture.png`"
  "")
doc_case(wrapped-mention "`caller()` in\n   `src/a.cpp`" "")
doc_case(renamed-away "`renamed()` in `src/a.cpp`" "renamed() is not defined in src/a.cpp")
doc_case(declared-only "`declaredOnly()` in `src/a.cpp`" "declaredOnly() is not defined in src/a.cpp")
doc_case(called-only "`check()` in `src/a.cpp`" "check() is not defined in src/a.cpp")
doc_case(wrong-file "`helper()` in `src/b.cpp`" "helper() is not defined in src/b.cpp")
doc_case(file-gone "`helper()` in `src/c.cpp`" "the file src/c.cpp does not exist")
doc_case(no-path "`helper()` in `nowhere`" "the file nowhere does not exist")
doc_case(no-file-yet "`helper()`, then `helper()` in `src/a.cpp`" "helper() is named before the page says")
doc_case(missing-file "see `src/missing.cpp`" "the file src/missing.cpp does not exist")
doc_case(missing-header "see `a.h`" "the file a.h does not exist")
doc_case(missing-in-tree-folder "see `docs/missing.md`" "the file docs/missing.md does not exist")
doc_case(missing-folder "see `src/gone/`" "the file src/gone/ does not exist")
doc_case(made-by-the-build "`build/screenshot.png`, `build-windows/deps/apt`, `dist/`, `build/present.txt`" "")
doc_case(outside-the-tree "`P/share/doc/x`, `/usr/share/doc/x`, `licenses/a.txt`, `aacube-VERSION/x.txt`" "")
