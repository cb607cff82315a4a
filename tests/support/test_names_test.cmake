# cmake -DCTEST=CTEST -DBUILD_DIR=DIR -P test_names_test.cmake: fails, naming each, unless every
# test that ctest lists in DIR has a name of its own making. A parameterised suite without a name
# generator shows its cases as GoogleTest's bare index ("/0") or, through gtest_discover_tests,
# as the parameter's printed value, which for a struct is its bytes, addresses included: names
# that change from build to build.
execute_process(COMMAND ${CTEST} -N WORKING_DIRECTORY ${BUILD_DIR}
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}:\n${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(count 0)
set(bad)
foreach(line IN LISTS lines)
  if(line MATCHES "^ *Test +#[0-9]+: (.*)$")
    math(EXPR count "${count} + 1")
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "#|GetParam|-byte object|/[0-9]+$")
      list(APPEND bad "${name}")
    endif()
  endif()
endforeach()

if(count EQUAL 0)
  message(FATAL_ERROR "ctest -N in ${BUILD_DIR} listed no test:\n${listing}")
endif()
if(bad)
  string(REPLACE ";" "\n  " bad "${bad}")
  message(FATAL_ERROR "named by a printed parameter or an index, not by a name generator:\n  ${bad}")
endif()
message(STATUS "${count} tests, each named by its suite")
