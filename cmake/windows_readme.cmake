# cmake -DPROGRAM=aacube.exe -DEMULATOR=COMMAND -DTEMPLATE=README.txt.in -DOUTPUT=README.txt
#       -DPROJECT_VERSION=VERSION -P windows_readme.cmake
# Writes the user's README for Windows from TEMPLATE, with the "Keys and mouse:" section of the
# program's own --help in place of @AACUBE_README_KEYS@, so that the two cannot differ. EMULATOR
# runs the program (Wine in a cross build; empty on Windows), its words separated by "|".
foreach(variable PROGRAM TEMPLATE OUTPUT PROJECT_VERSION)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "windows_readme.cmake needs -D${variable}")
  endif()
endforeach()
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} "${PROGRAM}" --help
  RESULT_VARIABLE status OUTPUT_VARIABLE help ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help ended with ${status}:\n${errors}")
endif()
# The console's CR LF, and the section from its heading to the first empty line.
string(REPLACE "\r" "" help "${help}")
set(heading "\nKeys and mouse:\n")
string(FIND "${help}" "${heading}" start)
if(start LESS 0)
  message(FATAL_ERROR "${PROGRAM} --help has no \"Keys and mouse:\" section:\n${help}")
endif()
string(LENGTH "${heading}" length)
math(EXPR start "${start} + ${length}")
string(SUBSTRING "${help}" ${start} -1 keys)
string(FIND "${keys}" "\n\n" end)
string(SUBSTRING "${keys}" 0 ${end} AACUBE_README_KEYS)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
