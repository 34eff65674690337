# passbake_generate_manifest(<target> SHADERS_DIR <dir> OUTPUT <header>)
#
# Generates the render graph manifest header from a shader tree at build time
# and adds it to <target>, with its directory on the target's include path.
# passbake's depfile names every shader source it read, so the header is
# regenerated exactly when one of them, or passbake itself, changes. A relative
# SHADERS_DIR is taken from the current source directory, a relative OUTPUT
# from the current binary directory.
include_guard(GLOBAL)

function(passbake_generate_manifest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SHADERS_DIR;OUTPUT" "")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SHADERS_DIR OR NOT arg_OUTPUT)
    message(FATAL_ERROR
      "usage: passbake_generate_manifest(<target> SHADERS_DIR <dir> OUTPUT <header>)")
  endif()
  get_filename_component(shaders_dir "${arg_SHADERS_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(output_dir "${output}" DIRECTORY)
  get_filename_component(output_name "${output}" NAME)
  set(depfile "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/${output_name}.d")

  # Under NEW, CMake rewrites the depfile into the form the generator reads,
  # whatever policy version the calling project asked for.
  cmake_policy(PUSH)
  cmake_policy(SET CMP0116 NEW)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_dir}"
    COMMAND passbake::passbake --shaders-dir "${shaders_dir}" --out "${output}" --depfile "${depfile}"
    DEPENDS passbake::passbake
    DEPFILE "${depfile}"
    COMMENT "Generating ${output_name} with passbake"
    VERBATIM)
  cmake_policy(POP)

  target_sources(${target} PRIVATE "${output}")
  target_include_directories(${target} PRIVATE "${output_dir}")
endfunction()
