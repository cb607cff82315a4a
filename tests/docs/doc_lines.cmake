# What the docs checks read of a Markdown page.

# doc_list_safe(TEXT OUT): TEXT with what would split or group a CMake list made safe: ";" becomes
# "@", "[" and "]" become "«" and "»".
function(doc_list_safe text out)
  string(REPLACE ";" "@" text "${text}")
  string(REPLACE "[" "«" text "${text}")
  string(REPLACE "]" "»" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# doc_unfenced_lines(PATH OUT): the page's lines, list-safe, without its fenced code blocks
# (``` or ~~~ lines and what lies between them).
function(doc_unfenced_lines path out)
  file(READ "${path}" text)
  doc_list_safe("${text}" text)
  string(REPLACE "\n" ";" lines "${text}")
  set(kept "")
  set(fenced FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^ *(```|~~~)")
      if(fenced)
        set(fenced FALSE)
      else()
        set(fenced TRUE)
      endif()
    elseif(NOT fenced)
      list(APPEND kept "${line}")
    endif()
  endforeach()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()
