# check_doc_names(DOC ROOT ERRORS_VAR COUNT_VAR): the names a Markdown page gives for the code.
# A function is written `name()` (or `Type::name()`), and its first mention says where it is
# defined: "`name()` in `path`". Every backticked path of the source tree must exist under ROOT:
# a word with a slash whose first part is a file or folder at ROOT's top, and a file name with an
# extension. Paths in folders that ROOT's .gitignore leaves out (what the build makes), absolute
# paths and paths that start elsewhere (an install prefix, a folder of a package) name no file of
# the tree. ERRORS_VAR receives one line per fault; COUNT_VAR the number of functions checked. The
# links are doc_links.cmake's.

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

# A regular expression that matches the top-level folders that ROOT's .gitignore names ("/build/",
# "/build-*/"), or that matches nothing.
function(_doc_names_outputs root out)
  set(outputs "")
  if(EXISTS "${root}/.gitignore")
    file(STRINGS "${root}/.gitignore" patterns REGEX "^/[^/]+/?$")
    foreach(pattern IN LISTS patterns)
      string(REGEX REPLACE "^/([^/]+)/?$" "\\1" pattern "${pattern}")
      string(REPLACE "." "[.]" pattern "${pattern}")
      string(REPLACE "*" "[^/]*" pattern "${pattern}")
      list(APPEND outputs "^${pattern}$")
    endforeach()
  endif()
  if(outputs)
    string(REPLACE ";" "|" outputs "${outputs}")
  else()
    set(outputs "^$")
  endif()
  set(${out} "${outputs}" PARENT_SCOPE)
endfunction()

function(check_doc_names doc root errors_var count_var)
  set(errors "")
  file(READ "${doc}" text)
  _doc_names_flatten("${text}" text)
  # A mention may wrap: "`name()` in" at the end of one line, the path on the next.
  string(REGEX REPLACE "[ \n]+" " " text "${text}")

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

  _doc_names_outputs("${root}" outputs)
  string(REGEX MATCHALL "`[^` ]+`" spans "${text}")
  foreach(span IN LISTS spans)
    string(REGEX REPLACE "^`(.*)`$" "\\1" span "${span}")
    if(span MATCHES "^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*/?$" AND span MATCHES "/")
      string(REGEX REPLACE "/.*" "" top "${span}")
      if(EXISTS "${root}/${top}" AND NOT top MATCHES "${outputs}")
        list(APPEND paths "${span}")
      endif()
    elseif(span MATCHES "^[A-Za-z0-9_-]+[.](cpp|h|md|dot|png|cmake|sh|txt)$")
      list(APPEND paths "${span}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES paths)
  foreach(path IN LISTS paths)
    if(NOT EXISTS "${root}/${path}")
      list(APPEND errors "the file ${path} does not exist")
    endif()
  endforeach()

  set(${errors_var} "${errors}" PARENT_SCOPE)
  set(${count_var} ${count} PARENT_SCOPE)
endfunction()
