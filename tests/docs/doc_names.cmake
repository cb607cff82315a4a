# check_doc_names(DOC ROOT ERRORS_VAR COUNT_VAR): the names a Markdown page gives for the code.
# A function is written `name()` (or `Type::name()`), and its first mention says where it is
# defined: "`name()` in `path`". Every backticked path (a word with a slash, or a file name with an
# extension) must exist under ROOT, and every link target beside the page. ERRORS_VAR receives one
# line per fault; COUNT_VAR the number of functions checked.

# Semicolons and square brackets would split or group CMake lists: they become @, ( and ).
function(_doc_names_flatten text out)
  string(REPLACE ";" "@" text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Whether SOURCE (flattened, starting with a newline) defines NAME: at the start of a line, a
# return type, the name, a parameter list and the opening brace, with no semicolon between, so
# calls and declarations do not count.
function(_doc_names_defines source name out)
  string(REPLACE "::" "[:][:]" pattern "${name}")
  if(source MATCHES "\n[A-Za-z_][^\n@{}()]*[ *&]${pattern}[(][^@{}]*[)][ \n]*(const[ \n]*)?{")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(check_doc_names doc root errors_var count_var)
  set(errors "")
  file(READ "${doc}" text)
  _doc_names_flatten("${text}" text)
  # A mention may wrap: "`name()` in" at the end of one line, the path on the next.
  string(REGEX REPLACE "[ \n]+" " " text "${text}")
  get_filename_component(doc_dir "${doc}" DIRECTORY)

  string(REGEX MATCHALL "`[A-Za-z_][A-Za-z0-9_:]*[(][)]`( in `[^`]+`)?" mentions "${text}")
  set(named "")
  set(paths "")
  foreach(mention IN LISTS mentions)
    string(REGEX REPLACE "^`([^`(]+)[(][)]`.*" "\\1" name "${mention}")
    if(mention MATCHES " in `([^`]+)`$")
      set(path "${CMAKE_MATCH_1}")
      list(APPEND named "${name}")
      set(file_of_${name} "${path}")
      list(APPEND paths "${path}")
      # A missing file is reported below with the other paths.
      if(EXISTS "${root}/${path}" AND NOT IS_DIRECTORY "${root}/${path}")
        file(READ "${root}/${path}" source)
        _doc_names_flatten("\n${source}" source)
        _doc_names_defines("${source}" "${name}" defined)
        if(NOT defined)
          list(APPEND errors "${name}() is not defined in ${path}")
        endif()
      endif()
    elseif(NOT DEFINED file_of_${name})
      list(APPEND errors "${name}() is named before the page says which file defines it")
      set(file_of_${name} "")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES named)
  list(LENGTH named count)

  string(REGEX MATCHALL "`[^` ]+`" spans "${text}")
  foreach(span IN LISTS spans)
    string(REGEX REPLACE "^`(.*)`$" "\\1" span "${span}")
    if(span MATCHES "^[A-Za-z0-9_.-]*(/[A-Za-z0-9_.-]+)+/?$"
       OR span MATCHES "^[A-Za-z0-9_-]+[.](cpp|h|md|dot|png|cmake|sh|txt)$")
      list(APPEND paths "${span}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES paths)
  foreach(path IN LISTS paths)
    if(NOT EXISTS "${root}/${path}")
      list(APPEND errors "the file ${path} does not exist")
    endif()
  endforeach()

  string(REGEX MATCHALL "[)][(][^)# ]+(#[^) ]*)?[)]" links "${text}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^[)][(]([^)#]+).*" "\\1" target "${link}")
    if(NOT target MATCHES "^[a-z]+:" AND NOT EXISTS "${doc_dir}/${target}")
      list(APPEND errors "the link to ${target} leads nowhere")
    endif()
  endforeach()

  set(${errors_var} "${errors}" PARENT_SCOPE)
  set(${count_var} ${count} PARENT_SCOPE)
endfunction()
