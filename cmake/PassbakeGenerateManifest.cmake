# passbake_generate_manifest(<target> [PRIVATE|PUBLIC|INTERFACE]
#                            SHADERS_DIR <dir> OUTPUT <header>
#                            [GRAPH_DIR <dir>] [DEPENDS <file-or-target>...]
#                            [OUTPUT_VARIABLE <variable>] [DIAGNOSTICS gcc|plain]
#                            [SPIRV_DIR <dir> [SPIRV_DEPENDS <target>...]])
# passbake_generate_manifest(TARGET <name>
#                            SHADERS_DIR <dir> OUTPUT <header>
#                            [GRAPH_DIR <dir>] [DEPENDS <file-or-target>...]
#                            [OUTPUT_VARIABLE <variable>] [DIAGNOSTICS gcc|plain]
#                            [SPIRV_DIR <dir> [SPIRV_DEPENDS <target>...]])
#
# Generates the render graph manifest header from a shader tree at build time.
# The first form adds it to <target>, with its directory on the target's
# include path in the given scope (PRIVATE when none is given). The TARGET form
# makes the header an INTERFACE library <name> of its own: every target that
# links <name> gets the header's directory and is built after the header, so
# several targets share one manifest.
#
# A relative SHADERS_DIR is taken from the current source directory, a relative
# OUTPUT or GRAPH_DIR from the current binary directory. passbake's depfile names
# every shader source it read and the directories a new source would appear in,
# so the header is regenerated exactly when one of them, passbake itself or a
# DEPENDS entry changes. GRAPH_DIR adds --graph-dir: the command also writes one
# Graphviz picture per preset there. OUTPUT_VARIABLE receives the header's
# absolute path. DIAGNOSTICS is passbake's --diagnostics: gcc, the default,
# reports every broken preset as file:line:column: error: lines, which IDEs list
# like compile errors; plain gives the one "passbake: " line. SPIRV_DIR
# (relative: from the current binary directory) adds --spirv-dir: the run
# checks every graph against the compiled fragment programs there, and its
# depfile names each one, so a recompiled program reruns the check;
# SPIRV_DEPENDS names the targets that compile them, which the run waits for.
#
# The run is the host's passbake: PASSBAKE_EXECUTABLE when set, otherwise the
# passbake::passbake target (passbake's own build, or the passbakeTools package
# found natively or under PASSBAKE_HOST_PATH in a cross build).
include_guard(GLOBAL)

# Imports passbake::passbake for the whole build from the passbakeTools package
# under PASSBAKE_HOST_PATH, when a cross build names one and nothing else
# provides the tool. Finding nothing is not an error here: only generating a
# header needs the tool, and passbake_generate_manifest says how to provide it.
function(_passbake_find_host_tool version)
  if(NOT CMAKE_CROSSCOMPILING OR NOT PASSBAKE_HOST_PATH OR PASSBAKE_EXECUTABLE OR TARGET passbake::passbake)
    return()
  endif()
  find_package(passbakeTools ${version} CONFIG QUIET
    PATHS "${PASSBAKE_HOST_PATH}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(passbakeTools_FOUND)
    set_property(TARGET passbake::passbake PROPERTY IMPORTED_GLOBAL TRUE)
  endif()
endfunction()

# The program the custom command runs: PASSBAKE_EXECUTABLE or passbake::passbake.
function(_passbake_tool out_variable)
  if(PASSBAKE_EXECUTABLE)
    if(NOT EXISTS "${PASSBAKE_EXECUTABLE}")
      message(FATAL_ERROR "passbake_generate_manifest: PASSBAKE_EXECUTABLE '${PASSBAKE_EXECUTABLE}' does not exist")
    endif()
    set(${out_variable} "${PASSBAKE_EXECUTABLE}" PARENT_SCOPE)
  elseif(TARGET passbake::passbake)
    set(${out_variable} passbake::passbake PARENT_SCOPE)
  elseif(NOT CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR
      "passbake_generate_manifest: passbake::passbake is not known in this directory. Call "
      "find_package(passbake) here or in a directory above, add passbake's sources before this call, or set "
      "PASSBAKE_EXECUTABLE to a passbake program.")
  elseif(PASSBAKE_HOST_PATH)
    message(FATAL_ERROR
      "passbake_generate_manifest: no passbakeTools package of a matching version under PASSBAKE_HOST_PATH "
      "'${PASSBAKE_HOST_PATH}' (it looks for share/cmake/passbakeTools there). Install passbake for the build "
      "host into that prefix, or set PASSBAKE_EXECUTABLE to the host's passbake program.")
  else()
    message(FATAL_ERROR
      "passbake_generate_manifest: a cross build runs passbake on the build host, and none is known. Set "
      "PASSBAKE_HOST_PATH to the prefix passbake is installed in for the host (the one holding "
      "share/cmake/passbakeTools), or PASSBAKE_EXECUTABLE to the host's passbake program.")
  endif()
endfunction()

# A generator expression would give the header one path per configuration, and
# the shader tree is read at build time by a path fixed at configure time.
function(_passbake_require_plain_path keyword value)
  string(GENEX_STRIP "${value}" stripped)
  if(NOT stripped STREQUAL value)
    message(FATAL_ERROR
      "passbake_generate_manifest: ${keyword} '${value}' holds a generator expression; give a plain path "
      "(one header serves every configuration)")
  endif()
endfunction()

function(_passbake_claim_output output owner)
  get_property(claimed GLOBAL PROPERTY "_passbake_manifest_owner:${output}")
  if(claimed)
    message(FATAL_ERROR
      "passbake_generate_manifest: '${output}' is already generated for ${claimed}. To share one header "
      "between targets, make it a target of its own with passbake_generate_manifest(TARGET <name> ...) and "
      "link <name> from each of them.")
  endif()
  set_property(GLOBAL PROPERTY "_passbake_manifest_owner:${output}" "${owner}")
endfunction()

# The include directory's scope: the one keyword given, PRIVATE for none, and
# INTERFACE for the TARGET form, where the header's users are the library's.
function(_passbake_include_scope out_variable make_target private public interface usage)
  set(scopes)
  foreach(scope IN ITEMS private public interface)
    if(${scope})
      string(TOUPPER ${scope} keyword)
      list(APPEND scopes ${keyword})
    endif()
  endforeach()
  list(LENGTH scopes scope_count)
  if(scope_count GREATER 1 OR (make_target AND scope_count GREATER 0))
    message(FATAL_ERROR ${usage})
  elseif(make_target)
    set(scopes INTERFACE)
  elseif(scope_count EQUAL 0)
    set(scopes PRIVATE)
  endif()
  set(${out_variable} ${scopes} PARENT_SCOPE)
endfunction()

# The command that runs passbake. Its output is a stamp and the header a
# byproduct, so an unchanged header (whose time passbake keeps) leaves the
# command satisfied under Make, and Ninja restats the header before
# recompiling anything. Named after the whole output path, neither the stamp
# nor the depfile is shared by two headers.
function(_passbake_add_command tool shaders_dir output graph_dir spirv_dir diagnostics)
  get_filename_component(output_dir "${output}" DIRECTORY)
  get_filename_component(output_name "${output}" NAME)
  set(stamp "${output}.stamp")
  set(depfile "${output}.d")
  set(graph_arguments)
  if(graph_dir)
    # The catalogue, and so the set of pictures, is the tool's: the directory is
    # cleaned as a whole, and the stamp stands for every picture in it.
    set(graph_arguments --graph-dir "${graph_dir}")
    set_property(DIRECTORY APPEND PROPERTY ADDITIONAL_CLEAN_FILES "${graph_dir}")
  endif()
  # A cross build that builds the tool for its target, to run the tests, runs it through the emulator.
  set(command "${tool}")
  if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR AND TARGET "${tool}")
    get_target_property(imported "${tool}" IMPORTED)
    if(NOT imported)
      set(command ${CMAKE_CROSSCOMPILING_EMULATOR} "$<TARGET_FILE:${tool}>")
    endif()
  endif()
  set(spirv_arguments)
  if(spirv_dir)
    set(spirv_arguments --spirv-dir "${spirv_dir}")
  endif()
  # Under NEW, CMake rewrites the depfile into the form the generator reads,
  # whatever policy version the calling project asked for.
  cmake_policy(PUSH)
  cmake_policy(SET CMP0116 NEW)
  add_custom_command(
    OUTPUT "${stamp}"
    BYPRODUCTS "${output}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_dir}"
    COMMAND ${command} --shaders-dir "${shaders_dir}" --out "${output}" ${graph_arguments} ${spirv_arguments}
            --depfile "${depfile}" --depfile-target "${stamp}" --diagnostics "${diagnostics}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS "${tool}" ${ARGN}
    DEPFILE "${depfile}"
    COMMENT "Generating ${output_name} with passbake"
    VERBATIM)
  cmake_policy(POP)
endfunction()

function(passbake_generate_manifest)
  set(usage
    "usage: passbake_generate_manifest(<target> [PRIVATE|PUBLIC|INTERFACE] SHADERS_DIR <dir> OUTPUT <header> "
    "[GRAPH_DIR <dir>] [DEPENDS <file-or-target>...] [OUTPUT_VARIABLE <variable>] [DIAGNOSTICS gcc|plain] "
    "[SPIRV_DIR <dir> [SPIRV_DEPENDS <target>...]]), or "
    "passbake_generate_manifest(TARGET <name> SHADERS_DIR <dir> OUTPUT <header> ...) for a header of its own")
  if(ARGC GREATER 1 AND ARGV0 STREQUAL "TARGET")
    set(target "${ARGV1}")
    set(make_target TRUE)
    set(first_keyword 2)
  elseif(ARGC GREATER 0)
    set(target "${ARGV0}")
    set(make_target FALSE)
    set(first_keyword 1)
  else()
    message(FATAL_ERROR ${usage})
  endif()
  cmake_parse_arguments(PARSE_ARGV ${first_keyword} arg
    "PRIVATE;PUBLIC;INTERFACE" "SHADERS_DIR;OUTPUT;GRAPH_DIR;OUTPUT_VARIABLE;DIAGNOSTICS;SPIRV_DIR" "DEPENDS;SPIRV_DEPENDS")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SHADERS_DIR OR NOT arg_OUTPUT)
    message(FATAL_ERROR ${usage})
  endif()
  if(arg_SPIRV_DEPENDS AND NOT arg_SPIRV_DIR)
    message(FATAL_ERROR "passbake_generate_manifest: SPIRV_DEPENDS names what compiles the programs in SPIRV_DIR; give SPIRV_DIR too")
  endif()
  if(NOT DEFINED arg_DIAGNOSTICS)
    set(arg_DIAGNOSTICS gcc)
  endif()
  if(NOT arg_DIAGNOSTICS MATCHES "^(gcc|plain)$")
    message(FATAL_ERROR "passbake_generate_manifest: DIAGNOSTICS '${arg_DIAGNOSTICS}' is neither gcc nor plain")
  endif()
  _passbake_include_scope(scope ${make_target} "${arg_PRIVATE}" "${arg_PUBLIC}" "${arg_INTERFACE}" "${usage}")
  if(make_target AND TARGET "${target}")
    message(FATAL_ERROR "passbake_generate_manifest: TARGET '${target}' already exists")
  elseif(NOT make_target AND NOT TARGET "${target}")
    message(FATAL_ERROR "passbake_generate_manifest: '${target}' is not a target")
  endif()
  foreach(keyword IN ITEMS SHADERS_DIR OUTPUT GRAPH_DIR SPIRV_DIR)
    _passbake_require_plain_path(${keyword} "${arg_${keyword}}")
  endforeach()
  _passbake_tool(tool)

  get_filename_component(shaders_dir "${arg_SHADERS_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(graph_dir)
  if(arg_GRAPH_DIR)
    get_filename_component(graph_dir "${arg_GRAPH_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  set(spirv_dir)
  if(arg_SPIRV_DIR)
    get_filename_component(spirv_dir "${arg_SPIRV_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  _passbake_claim_output("${output}" "target '${target}'")
  _passbake_add_command("${tool}" "${shaders_dir}" "${output}" "${graph_dir}" "${spirv_dir}" "${arg_DIAGNOSTICS}"
    ${arg_DEPENDS} ${arg_SPIRV_DEPENDS})

  if(make_target)
    add_library("${target}" INTERFACE)
  endif()
  get_filename_component(output_dir "${output}" DIRECTORY)
  target_sources("${target}" PRIVATE "${output}.stamp" "${output}")
  target_include_directories("${target}" ${scope} "${output_dir}")
  if(arg_OUTPUT_VARIABLE)
    set(${arg_OUTPUT_VARIABLE} "${output}" PARENT_SCOPE)
  endif()
endfunction()
