# cmake -DINPUT=FILE -DOUTPUT=FILE -P crlf.cmake: writes INPUT to OUTPUT with CR LF line ends,
# as Windows' own editors expect of a text file. Lines that end in CR LF already keep one CR.
foreach(variable INPUT OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "crlf.cmake needs -D${variable}=FILE")
  endif()
endforeach()
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
