# Run by CPack (CPACK_POST_BUILD_SCRIPTS) on the Debian packages it made: adds
# the Multi-Arch field, for which CPack's DEB generator has no variable, to the
# package of each component whose CPACK_PASSBAKE_<COMPONENT>_MULTIARCH is set.
# dpkg-deb unpacks the package and builds it again around the changed control
# file; the files and their checksums stay as CPack made them.

function(passbake_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed (${status}):\n${output}")
  endif()
endfunction()

function(passbake_add_multiarch deb value)
  set(work "${CPACK_TOPLEVEL_DIRECTORY}/multiarch")
  file(REMOVE_RECURSE "${work}")
  passbake_run(dpkg-deb --raw-extract "${deb}" "${work}")
  # A field starts a line; the line feed put first lets the first field match too.
  file(READ "${work}/DEBIAN/control" control)
  string(REGEX REPLACE "(\nArchitecture: [^\n]*\n)" "\\1Multi-Arch: ${value}\n" control "\n${control}")
  string(SUBSTRING "${control}" 1 -1 control)
  file(WRITE "${work}/DEBIAN/control" "${control}")
  passbake_run(dpkg-deb --root-owner-group --build "${work}" "${deb}")
  file(REMOVE_RECURSE "${work}")
endfunction()

foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER "${component}" component_upper)
  set(value "${CPACK_PASSBAKE_${component_upper}_MULTIARCH}")
  if(NOT value)
    continue()
  endif()
  set(package "${CPACK_DEBIAN_${component_upper}_PACKAGE_NAME}")
  set(found FALSE)
  foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(file_name "${deb}" NAME)
    if(file_name MATCHES "^${package}_.*\\.deb$")
      passbake_add_multiarch("${deb}" "${value}")
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "CPack made no package ${package} to add Multi-Arch: ${value} to")
  endif()
endforeach()
