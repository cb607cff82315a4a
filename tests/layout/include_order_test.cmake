# cmake -DSRC=DIR -P include_order_test.cmake: fails, listing them, if the folders of DIR include
# one another other than downwards.
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/include_order.cmake)
check_include_order(${SRC} errors)
if(errors)
  string(REPLACE ";" "\n  " errors "${errors}")
  message(FATAL_ERROR "${SRC}:\n  ${errors}")
endif()
