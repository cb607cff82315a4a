# cmake -DWORK=DIR -P include_order_cases_test.cmake: the include-order check passes a tree that
# includes only downwards and finds each kind of fault in trees made to have one.
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/include_order.cmake)

# tree(NAME "from:to" ...): a tree under WORK/NAME whose folder `from` includes "to/x.h".
function(tree name)
  file(REMOVE_RECURSE ${WORK}/${name})
  foreach(pair ${ARGN})
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    file(MAKE_DIRECTORY ${WORK}/${name}/${to})
    file(WRITE ${WORK}/${name}/${to}/x.h "#pragma once\n")
    file(APPEND ${WORK}/${name}/${from}/${from}_${to}.cpp "#include \"${to}/x.h\"\n")
  endforeach()
endfunction()

# expect(NAME PATTERN): the check of WORK/NAME says nothing when PATTERN is empty, else something
# that matches it.
function(expect name pattern)
  check_include_order(${WORK}/${name} errors)
  if(pattern STREQUAL "")
    if(errors)
      message(FATAL_ERROR "${name}: unexpected: ${errors}")
    endif()
  elseif(NOT errors MATCHES "${pattern}")
    message(FATAL_ERROR "${name}: expected \"${pattern}\", got \"${errors}\"")
  endif()
endfunction()

tree(downwards app:lens app:shared lens:shared lens:overlay overlay:shared shared:platform)
# A file's include of its own folder, and of a header that is no folder of the tree, are no edges.
file(APPEND ${WORK}/downwards/lens/own.cpp "#include \"lens/x.h\"\n#include \"GL/gl.h\"\n")
expect(downwards "")
tree(top lens:app app:shared)
expect(top "lens/lens_app.cpp includes the program's top")
tree(both lens:overlay overlay:lens)
expect(both "lens and overlay include each other")
tree(circle lens:overlay overlay:scene scene:lens shared:platform)
expect(circle "round a circle: lens, overlay, scene")
