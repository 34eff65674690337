# Run as a script (cmake -P) at build time: makes the man page passbake(1)
# from the manual with go-md2man.
#   MANUAL     docs/manual.md
#   OUTPUT     the man page to write
#   VERSION    the project's version, for the page's footer
#   CONVERTER  the go-md2man program
# The manual is Markdown for reading in a repository browser: its title and
# first paragraph address that reader, its examples carry marks for the test
# that runs them, and its links name files of the repository. The page keeps
# the manual from its first "## " heading on, with the headings in capitals as
# man pages write them, a link's text without its target, and no marks,
# pictures or pointers in parentheses to other files of the repository, which
# are not installed with the page.
foreach(variable IN ITEMS MANUAL OUTPUT VERSION CONVERTER)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "PassbakeManPage.cmake needs ${variable}")
  endif()
endforeach()

file(READ "${MANUAL}" manual)
string(FIND "${manual}" "\n## " first_section)
if(first_section EQUAL -1)
  message(FATAL_ERROR "${MANUAL} has no \"## \" heading")
endif()
string(SUBSTRING "${manual}" ${first_section} -1 page)

# An example's mark is "<!-- example -->", or "<!-- example" and "-->" on lines
# of their own around lines that never begin with "-".
string(REGEX REPLACE "<!-- example( -->|\n([^\n-][^\n]*\n)*-->)\n" "" page "${page}")
string(REGEX REPLACE "!\\[[^]\n]*\\]\\([^)\n]*\\)\n?" "" page "${page}")
string(REGEX REPLACE "[ \n]\\(\\[[^]\n]*\\]\\([^#)\n][^)\n]*\\)\\)" "" page "${page}")
string(REGEX REPLACE "\\[([^]\n]*)\\]\\([^)\n]*\\)" "\\1" page "${page}")

# Tables become lists of terms, the first column's cell the term: a man page's
# table keeps each cell on as many lines as its text takes, and the wide ones
# run past the page's width. The other cells follow, each after its heading
# when there are two or more. Lines are walked as a list, so the characters a
# list gives a meaning (";", "[", "]", "\\") stand aside meanwhile.
string(ASCII 1 semicolon)
string(ASCII 2 open_bracket)
string(ASCII 3 close_bracket)
string(ASCII 4 backslash)
string(REPLACE "\\" "${backslash}" page "${page}")
string(REPLACE ";" "${semicolon}" page "${page}")
string(REPLACE "[" "${open_bracket}" page "${page}")
string(REPLACE "]" "${close_bracket}" page "${page}")
string(REPLACE "\n" ";" lines "${page}")
set(page "")
set(fenced FALSE)
set(header "")
foreach(line IN LISTS lines)
  if(line MATCHES "^```")
    if(fenced)
      set(fenced FALSE)
    else()
      set(fenced TRUE)
    endif()
  endif()
  if(NOT fenced AND line MATCHES "^\\|[-|: ]+\\|$")
    # The line under a table's headings.
    continue()
  endif()
  if(fenced OR NOT line MATCHES "^\\| (.*) \\|$")
    # A table ends at the first line that is no row.
    set(header "")
    string(APPEND page "${line}\n")
    continue()
  endif()
  string(REPLACE " | " ";" cells "${CMAKE_MATCH_1}")
  if(header STREQUAL "")
    set(header "${cells}")
    continue()
  endif()
  list(GET cells 0 term)
  list(REMOVE_AT cells 0)
  list(LENGTH cells count)
  set(definition "")
  set(index 1)
  foreach(cell IN LISTS cells)
    if(NOT definition STREQUAL "")
      string(APPEND definition "${semicolon} ")
    endif()
    if(count GREATER 1)
      list(GET header ${index} heading)
      string(APPEND definition "${heading}: ")
    endif()
    string(APPEND definition "${cell}")
    math(EXPR index "${index} + 1")
  endforeach()
  string(APPEND page "${term}\n: ${definition}\n\n")
endforeach()
string(REPLACE "${semicolon}" ";" page "${page}")
string(REPLACE "${open_bracket}" "[" page "${page}")
string(REPLACE "${close_bracket}" "]" page "${page}")
string(REPLACE "${backslash}" "\\" page "${page}")

string(REGEX MATCHALL "\n## [^\n]*" headings "${page}")
foreach(heading IN LISTS headings)
  string(TOUPPER "${heading}" capitals)
  string(REPLACE "${heading}" "${capitals}" page "${page}")
endforeach()

set(input "${OUTPUT}.md")
file(WRITE "${input}" "% PASSBAKE 1 \"\" \"passbake ${VERSION}\" \"User Commands\"\n${page}")
execute_process(COMMAND "${CONVERTER}" -in "${input}" -out "${OUTPUT}"
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${CONVERTER} could not make ${OUTPUT} from ${MANUAL}: ${status} ${errors}")
endif()
