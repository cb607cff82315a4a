# Regenerates the teapot mesh and fails when the committed source differs from it by one byte.
execute_process(COMMAND "${GENERATOR}" "${PATCHES}" "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the mesh generator failed (${status})")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}" "${COMMITTED}"
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} is not what the generator makes; regenerate it with\n"
                      "  ${GENERATOR} ${PATCHES} ${COMMITTED}")
endif()
