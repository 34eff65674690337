# Debian's build flags for everything passbake compiles and links, as Debian
# builds the programs and libraries its packages hold: dpkg-buildflags with
# every hardening feature (among them -D_FORTIFY_SOURCE=2, -fstack-protector-strong,
# -Wl,-z,relro and -Wl,-z,now) unless DEB_BUILD_MAINT_OPTIONS asks otherwise.
# Run from the source directory, dpkg-buildflags maps that directory's path
# to "." in what the compiler records; the build directory's is mapped too,
# so the binaries do not depend on where the sources and the build lie.
find_program(PASSBAKE_DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
if(NOT PASSBAKE_DPKG_BUILDFLAGS_PROGRAM)
  message(FATAL_ERROR "passbake: PASSBAKE_DEBIAN_BUILD_FLAGS needs dpkg-buildflags: install Debian's dpkg-dev")
endif()
set(passbake_maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
if(passbake_maint_options STREQUAL "")
  set(passbake_maint_options "hardening=+all")
endif()
# A cross build takes the flags of the target's architecture.
set(passbake_buildflags "${PASSBAKE_DPKG_BUILDFLAGS_PROGRAM}")
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
  set(passbake_buildflags dpkg-architecture -t "${CMAKE_LIBRARY_ARCHITECTURE}" -f -c "${PASSBAKE_DPKG_BUILDFLAGS_PROGRAM}")
endif()
foreach(passbake_flags IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "DEB_BUILD_MAINT_OPTIONS=${passbake_maint_options}"
            ${passbake_buildflags} --get ${passbake_flags}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    RESULT_VARIABLE passbake_status
    OUTPUT_VARIABLE passbake_${passbake_flags} OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE passbake_error)
  if(NOT passbake_status EQUAL 0)
    message(FATAL_ERROR "passbake: dpkg-buildflags --get ${passbake_flags} failed: ${passbake_error}")
  endif()
endforeach()
separate_arguments(passbake_CPPFLAGS UNIX_COMMAND "${passbake_CPPFLAGS}")
separate_arguments(passbake_CXXFLAGS UNIX_COMMAND "${passbake_CXXFLAGS}")
separate_arguments(passbake_LDFLAGS UNIX_COMMAND "${passbake_LDFLAGS}")
add_compile_options(${passbake_CPPFLAGS} ${passbake_CXXFLAGS} "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
add_link_options(${passbake_LDFLAGS})
