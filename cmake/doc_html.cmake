# Renders the Markdown page INPUT as the HTML page OUTPUT, at build time, with cmark-gfm
# (RENDERER; GitHub's Markdown, tables included), for the installed docs: every heading gets the
# id that GitHub's anchors give it (lower case, only letters, digits, spaces, "_" and "-" kept,
# spaces as "-", "-1", "-2", ... after repeats), so that the pages' #anchors still lead there;
# links to a Markdown page lead to its HTML page instead, and those to the README (README.md or
# ../README.md, whose sections differ from the installed one) to README, the installed README's
# name, without their anchors. Pictures keep their relative paths.
#   cmake -DINPUT=page.md -DOUTPUT=page.html -DRENDERER=cmark-gfm -DREADME=README.html
#     -P cmake/doc_html.cmake

execute_process(COMMAND "${RENDERER}" --extension table --extension autolink
  --extension strikethrough "${INPUT}"
  OUTPUT_VARIABLE body RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${RENDERER} could not render ${INPUT}: ${errors}")
endif()
# The Markdown's HTML comments are marks for scripts/bench, omitted from the page.
string(REPLACE "<!-- raw HTML omitted -->\n" "" body "${body}")

# The headings, one a line in cmark's output, each with its id.
set(rest "${body}")
set(body "")
set(title "")
while(rest MATCHES "<h([1-6])>([^\n]*)</h[1-6]>")
  set(whole "${CMAKE_MATCH_0}")
  set(level "${CMAKE_MATCH_1}")
  set(inner "${CMAKE_MATCH_2}")
  string(FIND "${rest}" "${whole}" at)
  string(SUBSTRING "${rest}" 0 ${at} before)
  string(LENGTH "${whole}" length)
  math(EXPR after "${at} + ${length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
  # The heading's text as GitHub reads it: tags out, entities as their characters.
  string(REGEX REPLACE "<[^>]*>" "" text "${inner}")
  foreach(entity "&amp;=&" "&lt;=<" "&gt;=>" "&quot;=\"" "&#39;='")
    string(REGEX MATCH "^[^=]*" name "${entity}")
    string(REGEX REPLACE "^[^=]*=" "" character "${entity}")
    string(REPLACE "${name}" "${character}" text "${text}")
  endforeach()
  if(title STREQUAL "")
    set(title "${text}")
  endif()
  string(TOLOWER "${text}" anchor)
  string(REGEX REPLACE "[^a-z0-9 _-]" "" anchor "${anchor}")
  string(REPLACE " " "-" anchor "${anchor}")
  if(DEFINED seen_${anchor})
    math(EXPR seen_${anchor} "${seen_${anchor}} + 1")
    set(anchor "${anchor}-${seen_${anchor}}")
  else()
    set(seen_${anchor} 0)
  endif()
  string(APPEND body "${before}<h${level} id=\"${anchor}\">${inner}</h${level}>")
endwhile()
string(APPEND body "${rest}")

string(REGEX REPLACE "href=\"((\\.\\./)?)README[.]md((#[^\"]*)?)\"" "href=\"\\1${README}\""
  body "${body}")
string(REGEX REPLACE "href=\"([^\":#]*)[.]md((#[^\"]*)?)\"" "href=\"\\1.html\\2\"" body "${body}")

file(WRITE "${OUTPUT}" "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>${title}</title>
<style>
body { max-width: 50em; margin: 1em auto; padding: 0 1em; font-family: sans-serif; line-height: 1.45; }
pre { background: #f4f4f4; padding: 0.6em; overflow-x: auto; }
code { font-family: monospace; }
table { border-collapse: collapse; display: block; overflow-x: auto; }
th, td { border: 1px solid #ccc; padding: 0.2em 0.5em; }
img { max-width: 100%; }
</style>
</head>
<body>
${body}</body>
</html>
")
