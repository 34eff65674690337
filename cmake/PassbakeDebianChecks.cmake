# Read by cpack (CPACK_PROJECT_CONFIG_FILE) before it makes the packages of a
# generator. For Debian packages it refuses, in one line saying what to do,
# what would make a wrong package, and sets the time the packages carry.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

if(CPACK_PASSBAKE_ARCHITECTURE_UNKNOWN)
  message(FATAL_ERROR "passbake: the target's Debian architecture is unknown in this cross build (no "
    "multiarch tuple from the compiler, or no dpkg-architecture), and the build host's would mislabel the packages")
endif()

# Built without Debian's flags, the binaries would lack the hardening the
# packages promise (lintian's hardening-no-bindnow, for one).
if(NOT CPACK_PASSBAKE_DEBIAN_BUILD_FLAGS)
  message(FATAL_ERROR "passbake: the Debian packages are built with Debian's build flags: configure with "
    "-DPASSBAKE_DEBIAN_BUILD_FLAGS=ON (the preset deb does) and build again")
endif()

# The tool package's Depends come from dpkg-shlibdeps, which CPack runs on the
# files that file calls programs: without file CPack stops with a message of
# its own, and without dpkg-shlibdeps it leaves Depends empty, and the package
# installs where the tool cannot start. Only PATH is searched, as a shell would.
list(FIND CPACK_COMPONENTS_ALL Runtime runtime_index)
if(runtime_index GREATER -1)
  set(missing)
  foreach(program IN ITEMS dpkg-shlibdeps file)
    find_program(passbake_found ${program} NO_CACHE NO_CMAKE_SYSTEM_PATH NO_CMAKE_PATH NO_CMAKE_ENVIRONMENT_PATH)
    if(NOT passbake_found)
      list(APPEND missing ${program})
    endif()
    unset(passbake_found)
  endforeach()
  if(missing)
    list(JOIN missing " and " missing)
    message(FATAL_ERROR "passbake: cpack -G DEB needs ${missing} to find the libraries the tool depends on: "
      "install Debian's dpkg-dev and file (scripts/install-deps.sh dpkg-dev file)")
  endif()
endif()

if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  if(CPACK_PASSBAKE_RELEASE_EPOCH STREQUAL "")
    message(FATAL_ERROR "passbake: SOURCE_DATE_EPOCH is unset, and GNU date could not read the date of "
      "cmake/debian/changelog's latest entry, which the packages carry then")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_PASSBAKE_RELEASE_EPOCH}")
endif()
