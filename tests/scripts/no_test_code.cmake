# Fails when the program at BINARY holds code of the tests: a symbol or a type
# of the shader tree in memory or of the failing disk, or the failing disk's
# variables. What it holds is read twice: its symbols, with the binutils' nm at
# NM where the toolchain has one, and its strings, among them the names of its
# polymorphic types, which a stripped program keeps. A program in which neither shows a type of
# passbake's own cannot be checked, and fails too.
if(NOT EXISTS "${BINARY}")
  message(FATAL_ERROR "no program at '${BINARY}'")
endif()
set(symbols "")
if(NM)
  execute_process(COMMAND "${NM}" -C "${BINARY}" OUTPUT_VARIABLE symbols ERROR_VARIABLE nm_error
    RESULT_VARIABLE nm_result)
  if(NOT nm_result EQUAL 0 AND NOT nm_error MATCHES "no symbols")
    message(FATAL_ERROR "${NM} cannot read the symbols of '${BINARY}': ${nm_error}")
  endif()
endif()
file(STRINGS "${BINARY}" strings REGEX "passbake|PASSBAKE_")
list(JOIN strings "\n" strings)
string(APPEND symbols "\n${strings}")
if(NOT symbols MATCHES "DiskSourceFiles")
  message(FATAL_ERROR "'${BINARY}' shows no type of passbake's own, so what it holds cannot be told")
endif()
foreach(name IN ITEMS MemorySourceFiles FailingFiles faultinjection PASSBAKE_FAIL_ PASSBAKE_RAISE
                      PASSBAKE_RENAME_GATE PASSBAKE_NO_HARD_LINKS)
  string(FIND "${symbols}" "${name}" at)
  if(NOT at EQUAL -1)
    string(REGEX MATCH "[^\n]*${name}[^\n]*" line "${symbols}")
    message(FATAL_ERROR "'${BINARY}' holds test code: ${line}")
  endif()
endforeach()
