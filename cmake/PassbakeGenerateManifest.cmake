# passbake_generate_manifest(<target> [PRIVATE|PUBLIC|INTERFACE]
#                            SHADERS_DIR <dir> OUTPUT <header>
#                            [GRAPH_DIR <dir>] [DEPENDS <file-or-target>...]
#                            [OUTPUT_VARIABLE <variable>] [DIAGNOSTICS gcc|plain] [QUIET]
#                            [SPIRV_DIR <dir> [SPIRV_DEPENDS <target>...]])
# passbake_generate_manifest(TARGET <name>
#                            SHADERS_DIR <dir> OUTPUT <header>
#                            [GRAPH_DIR <dir>] [DEPENDS <file-or-target>...]
#                            [OUTPUT_VARIABLE <variable>] [DIAGNOSTICS gcc|plain] [QUIET]
#                            [SPIRV_DIR <dir> [SPIRV_DEPENDS <target>...]])
#
# Generates the render graph manifest header from a shader tree at build time.
# The first form adds it to <target>, with its directory on the target's
# include path in the given scope (PRIVATE when none is given); it may be
# called from any directory. The TARGET form makes the header an INTERFACE
# library <name> of its own: every target that links <name> gets the header's
# directory and is built after the header, so several targets share one
# manifest.
#
# A relative SHADERS_DIR is taken from the current source directory, a relative
# OUTPUT or GRAPH_DIR from the current binary directory. passbake's depfile names
# every shader source it read and the directories a new source would appear in,
# so the header is regenerated exactly when one of them, passbake itself or a
# DEPENDS file changes, and when a generated file is missing. A DEPENDS target
# makes passbake run in every build. GRAPH_DIR adds --graph-dir: the command
# also writes one Graphviz picture per preset there. OUTPUT_VARIABLE receives
# the header's absolute path. DIAGNOSTICS is passbake's --diagnostics: gcc, the
# default, reports every broken preset as file:line:column: error: lines, which
# IDEs list like compile errors; plain gives the one "passbake: " line. QUIET
# passes --quiet, leaving the retired-preset notices out of the build log.
# SPIRV_DIR (relative: from the current binary directory) adds --spirv-dir: the
# run checks every graph against the compiled fragment programs there, and its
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

# Levenshtein distance of two words, for naming the keyword a wrong one meant.
function(_passbake_edit_distance a b out_variable)
  string(LENGTH "${a}" a_length)
  string(LENGTH "${b}" b_length)
  # An empty word is all insertions, and foreach(RANGE 1 0) would count down.
  if(a_length EQUAL 0 OR b_length EQUAL 0)
    math(EXPR distance "${a_length} + ${b_length}")
    set(${out_variable} ${distance} PARENT_SCOPE)
    return()
  endif()
  set(previous)
  foreach(j RANGE ${b_length})
    list(APPEND previous ${j})
  endforeach()
  foreach(i RANGE 1 ${a_length})
    math(EXPR a_index "${i} - 1")
    string(SUBSTRING "${a}" ${a_index} 1 a_char)
    set(current ${i})
    foreach(j RANGE 1 ${b_length})
      math(EXPR b_index "${j} - 1")
      string(SUBSTRING "${b}" ${b_index} 1 b_char)
      list(GET previous ${b_index} substitution)
      if(NOT a_char STREQUAL b_char)
        math(EXPR substitution "${substitution} + 1")
      endif()
      list(GET previous ${j} deletion)
      list(GET current ${b_index} insertion)
      math(EXPR deletion "${deletion} + 1")
      math(EXPR insertion "${insertion} + 1")
      set(best ${substitution})
      foreach(candidate IN ITEMS ${deletion} ${insertion})
        if(candidate LESS best)
          set(best ${candidate})
        endif()
      endforeach()
      list(APPEND current ${best})
    endforeach()
    set(previous ${current})
  endforeach()
  list(GET previous ${b_length} distance)
  set(${out_variable} ${distance} PARENT_SCOPE)
endfunction()

# Names the first argument no keyword took, and the keyword it probably meant:
# the nearest by letters, case aside, within three edits.
function(_passbake_refuse_unknown_argument argument keywords usage)
  string(TOUPPER "${argument}" word)
  set(nearest)
  set(nearest_distance 4)
  foreach(keyword IN LISTS keywords)
    _passbake_edit_distance("${word}" "${keyword}" distance)
    if(distance LESS nearest_distance)
      set(nearest ${keyword})
      set(nearest_distance ${distance})
    endif()
  endforeach()
  set(hint "")
  if(nearest)
    set(hint " (did you mean '${nearest}'?)")
  endif()
  message(FATAL_ERROR "passbake_generate_manifest: unknown argument '${argument}'${hint}\n" ${usage})
endfunction()

# The characters in a path that passbake's depfile spells for Make and Ninja
# alike, but that CMake's rewrite of it for the generator in use misreads, or
# that CMake takes as a directory separator: for Ninja the rewrite names
# another path, which never exists, so every build reruns passbake; for Make
# it stops the build. What the depfile cannot spell at all, passbake refuses
# itself, naming the path.
function(_passbake_check_depfile_path keyword path)
  if(path MATCHES "([\\])")
    set(level FATAL_ERROR)
    set(effect "CMake reads it as a directory separator")
  elseif(CMAKE_GENERATOR MATCHES "Makefiles" AND path MATCHES "(:)")
    set(level FATAL_ERROR)
    set(effect "CMake's rewrite of the depfile for Make misreads the path, so every build would stop")
  elseif(CMAKE_GENERATOR MATCHES "Makefiles" AND path MATCHES "(\\$).*[()]")
    set(level FATAL_ERROR)
    set(effect "CMake's rewrite of the depfile for Make misreads it before a parenthesis, so every build would stop")
  elseif(CMAKE_GENERATOR MATCHES "Ninja" AND path MATCHES "([#$:])")
    set(level WARNING)
    set(effect "CMake's rewrite of the depfile for Ninja misreads the path, so every build reruns passbake")
  else()
    return()
  endif()
  message(${level} "passbake_generate_manifest: ${keyword} '${path}' holds '${CMAKE_MATCH_1}': ${effect}")
endfunction()

# The command that runs passbake. Its output is a stamp and the header and the
# depfile are byproducts, so an unchanged header (whose time passbake keeps)
# leaves the command satisfied under Make, Ninja restats the header before
# recompiling anything, and a deleted one is made again. The stamp and the
# depfile are named after the whole output path (bookkeeping, below), so no
# two headers share them.
function(_passbake_add_command tool shaders_dir output bookkeeping graph_dir spirv_dir diagnostics quiet depends
         spirv_depends)
  get_filename_component(output_dir "${output}" DIRECTORY)
  get_filename_component(output_name "${output}" NAME)
  get_filename_component(bookkeeping_dir "${bookkeeping}" DIRECTORY)
  set(stamp "${bookkeeping}.stamp")
  set(depfile "${bookkeeping}.d")
  set(options --diagnostics "${diagnostics}")
  if(graph_dir)
    # The catalogue, and so the set of pictures, is the tool's: the directory
    # is the byproduct that stands for them and is cleaned as a whole, and a
    # command that reads them depends on the stamp.
    list(APPEND options --graph-dir "${graph_dir}")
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
  if(spirv_dir)
    list(APPEND options --spirv-dir "${spirv_dir}")
  endif()
  if(quiet)
    list(APPEND options --quiet)
  endif()
  _passbake_target_rerun("${output}" "${bookkeeping}" rerun ${depends})
  set(byproducts "${output}" "${depfile}" ${graph_dir})
  set(generated_files)
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    # Make decides from file times alone and knows nothing of a deleted
    # byproduct. So each generated file is the output of a rule of its own
    # with no prerequisites, whose command runs only when the file is missing;
    # the stamp depends on them, and Make then reruns passbake. A no-op build
    # starts no process for them. One rule for all would make the others
    # depend on the first and touch them whenever it is newer.
    foreach(generated IN LISTS byproducts)
      get_filename_component(generated_name "${generated}" NAME)
      add_custom_command(OUTPUT "${generated}" COMMAND "${CMAKE_COMMAND}" -E true
        COMMENT "${generated_name} is missing: passbake reruns" VERBATIM)
    endforeach()
    set(generated_files ${byproducts})
    set(byproducts)
  endif()
  # Under NEW, CMake rewrites the depfile into the form the generator reads,
  # whatever policy version the calling project asked for.
  cmake_policy(PUSH)
  cmake_policy(SET CMP0116 NEW)
  add_custom_command(
    OUTPUT "${stamp}"
    BYPRODUCTS ${byproducts}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_dir}" "${bookkeeping_dir}"
    COMMAND ${command} --shaders-dir "${shaders_dir}" --out "${output}" ${options}
            --depfile "${depfile}" --depfile-target "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS "${tool}" ${depends} ${spirv_depends} ${rerun} ${generated_files}
    DEPFILE "${depfile}"
    COMMENT "Generating ${output_name} with passbake"
    VERBATIM)
  cmake_policy(POP)
endfunction()

# Under Ninja a target in DEPENDS only orders the command after it: what the
# target wrote is not seen before the next build. So when a DEPENDS entry names
# a target, known by the end of the configuration, the command depends on a
# symbolic file that is never made, and passbake runs in every build; the stamp
# and the unchanged header keep that from recompiling anything.
function(_passbake_target_rerun output bookkeeping out_variable)
  set(names)
  foreach(entry IN LISTS ARGN)
    if(entry MATCHES "^[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*$")
      list(APPEND names "$<TARGET_EXISTS:${entry}>")
    endif()
  endforeach()
  if(NOT names)
    set(${out_variable} "" PARENT_SCOPE)
    return()
  endif()
  set(rerun "${bookkeeping}.rerun")
  add_custom_command(OUTPUT "${rerun}" COMMAND "${CMAKE_COMMAND}" -E echo_append
    COMMENT "A DEPENDS target of ${output}: passbake reruns" VERBATIM)
  set_source_files_properties("${rerun}" PROPERTIES SYMBOLIC TRUE)
  string(JOIN "," names ${names})
  set(${out_variable} "$<$<OR:${names}>:${rerun}>" PARENT_SCOPE)
endfunction()

# Where the function keeps the stamp, the depfile and the rerun marker of a
# header, as a path that each gets its suffix appended to: beside a header in
# the build tree, and in the calling directory's binary directory, under a
# name of the whole output path, for a header elsewhere (in the source tree,
# say), which gets nothing beside it but the header.
function(_passbake_bookkeeping output out_variable)
  cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${output}" NORMALIZE in_build_tree)
  if(in_build_tree)
    set(${out_variable} "${output}" PARENT_SCOPE)
    return()
  endif()
  string(SHA1 key "${output}")
  string(SUBSTRING "${key}" 0 12 key)
  get_filename_component(name "${output}" NAME)
  set(${out_variable} "${CMAKE_CURRENT_BINARY_DIR}/passbake_manifests/${key}/${name}" PARENT_SCOPE)
endfunction()

# A custom command serves only targets of its own directory. Called from
# another one, the command goes to a target of passbake's in the calling
# directory, which the given target is built after.
function(_passbake_command_holder target output stamp out_variable)
  get_target_property(target_dir "${target}" SOURCE_DIR)
  if(target_dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
    set(${out_variable} "${target}" PARENT_SCOPE)
    return()
  endif()
  string(SHA1 key "${output}")
  string(SUBSTRING "${key}" 0 12 key)
  set(holder passbake_generate_${key})
  add_custom_target(${holder} DEPENDS "${stamp}")
  add_dependencies("${target}" ${holder})
  set(${out_variable} ${holder} PARENT_SCOPE)
endfunction()

function(passbake_generate_manifest)
  set(usage
    "usage: passbake_generate_manifest(<target> [PRIVATE|PUBLIC|INTERFACE] SHADERS_DIR <dir> OUTPUT <header> "
    "[GRAPH_DIR <dir>] [DEPENDS <file-or-target>...] [OUTPUT_VARIABLE <variable>] [DIAGNOSTICS gcc|plain] "
    "[QUIET] [SPIRV_DIR <dir> [SPIRV_DEPENDS <target>...]]), or passbake_generate_manifest(TARGET <name> "
    "SHADERS_DIR <dir> OUTPUT <header> ...) for a header of its own")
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
  set(options PRIVATE PUBLIC INTERFACE QUIET)
  set(one_value SHADERS_DIR OUTPUT GRAPH_DIR OUTPUT_VARIABLE DIAGNOSTICS SPIRV_DIR)
  cmake_parse_arguments(PARSE_ARGV ${first_keyword} arg "${options}" "${one_value}" "DEPENDS;SPIRV_DEPENDS")
  if(arg_UNPARSED_ARGUMENTS)
    list(GET arg_UNPARSED_ARGUMENTS 0 unknown)
    _passbake_refuse_unknown_argument("${unknown}" "${options};${one_value};DEPENDS;SPIRV_DEPENDS;TARGET" "${usage}")
  endif()
  if(NOT arg_SHADERS_DIR OR NOT arg_OUTPUT)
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
    _passbake_check_depfile_path(SPIRV_DIR "${spirv_dir}")
  endif()
  _passbake_check_depfile_path(SHADERS_DIR "${shaders_dir}")
  _passbake_check_depfile_path(OUTPUT "${output}")
  _passbake_claim_output("${output}" "target '${target}'")
  _passbake_bookkeeping("${output}" bookkeeping)
  _passbake_add_command("${tool}" "${shaders_dir}" "${output}" "${bookkeeping}" "${graph_dir}" "${spirv_dir}"
    "${arg_DIAGNOSTICS}" "${arg_QUIET}" "${arg_DEPENDS}" "${arg_SPIRV_DEPENDS}")

  if(make_target)
    add_library("${target}" INTERFACE)
  endif()
  _passbake_command_holder("${target}" "${output}" "${bookkeeping}.stamp" holder)
  get_filename_component(output_dir "${output}" DIRECTORY)
  target_sources(${holder} PRIVATE "${bookkeeping}.stamp" "${output}")
  # The header's inline variables need C++17 of every target that compiles it.
  target_compile_features("${target}" ${scope} cxx_std_17)
  # The directory is the build tree's: an installed or exported target that
  # passes the header on names the installed copy's directory itself.
  target_include_directories("${target}" ${scope} "$<BUILD_INTERFACE:${output_dir}>")
  if(arg_OUTPUT_VARIABLE)
    set(${arg_OUTPUT_VARIABLE} "${output}" PARENT_SCOPE)
  endif()
endfunction()
