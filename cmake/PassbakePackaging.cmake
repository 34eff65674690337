# Debian packages from the install components (cpack -G DEB in the build
# directory): "passbake" holds the Runtime component and "passbake-dev" the
# Development one. Configure with -DCMAKE_INSTALL_PREFIX=/usr, so the library
# and its CMake package land in Debian's multiarch library directory.
set(CPACK_PACKAGE_NAME passbake)
set(CPACK_PACKAGE_VENDOR "passbake")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# The Maintainer field and the time every file in the packages carries are
# those of the changelog's latest entry (its trailer line), as the version and
# the revision are (the top-level CMakeLists.txt).
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/debian/changelog" passbake_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT passbake_trailer MATCHES "^ -- ([^<>]+ <[^<>]+>)  (.+)$")
  message(FATAL_ERROR "passbake: cmake/debian/changelog's latest entry has no trailer ' -- NAME <EMAIL>  DATE'")
endif()
set(CPACK_PACKAGE_CONTACT "${CMAKE_MATCH_1}")
set(passbake_release_date "${CMAKE_MATCH_2}")
# A build that sets SOURCE_DATE_EPOCH itself (as Debian's tools do) keeps its
# own; otherwise the packages carry the release's date, as dpkg-buildpackage
# takes it from the changelog, so two package builds of one release give the
# same bytes wherever and whenever they run. GNU date reads the date; where
# there is none, cpack -G DEB says so (PassbakeDebianChecks.cmake).
execute_process(COMMAND date -u -d "${passbake_release_date}" +%s
  RESULT_VARIABLE passbake_status OUTPUT_VARIABLE CPACK_PASSBAKE_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET)
if(NOT passbake_status EQUAL 0)
  set(CPACK_PASSBAKE_RELEASE_EPOCH "")
endif()
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PASSBAKE_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_STRIP_FILES ON)
set(CPACK_PASSBAKE_DEBIAN_BUILD_FLAGS ${PASSBAKE_DEBIAN_BUILD_FLAGS})
# The target's strip, for the static library (PassbakeDebianFiles.cmake).
set(CPACK_PASSBAKE_STRIP "${CMAKE_STRIP}")
# Debian's copyright file, changelog and compressed man pages in each package,
# and the Multi-Arch fields.
set(CPACK_PASSBAKE_DEBIAN_DIR "${CMAKE_CURRENT_LIST_DIR}/debian")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/PassbakeDebianFiles.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/PassbakeDebianControl.cmake")
# What cpack -G DEB checks and sets up before it packages anything.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/PassbakeDebianChecks.cmake")

# Each description's first line is its package's synopsis; the rest is
# wrapped as Debian shows it, within 80 columns.

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME passbake)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION [[compile shader presets into a render graph manifest header
passbake runs once per build of an application's Vulkan renderer: it reads
the Slang component sources and legacy .glslp files of the first-party shader
presets, compiles a validated render graph per preset and writes them all into
one generated C++ header. A broken or drifted preset fails the build with one
line naming the preset, the pass and the file.

This package holds the passbake tool, its manual page and the passbakeTools
CMake package, which finds the tool on the build host.]])
# The tool's command line and the header it writes are the same on every
# architecture, so a cross build may run the build host's.
set(CPACK_PASSBAKE_RUNTIME_MULTIARCH foreign)
# dpkg-shlibdeps turns the tool's shared libraries into Debian's packages (libqt6core6, libc6, ...).
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME passbake-dev)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION [[render graph model and CMake functions for passbake
The static library and header of the render graph model that passbake's
generated header describes, for the renderer that loads it, and the passbake
CMake package with passbake_generate_manifest(), which runs passbake at build
time and adds the header to a target.]])
# Its library and CMake package lie in the architecture's own library
# directory and the files they share are the same, so the packages of several
# architectures install side by side.
set(CPACK_PASSBAKE_DEVELOPMENT_MULTIARCH same)
# The static library links Qt 6 Core, whose CMake package is in qt6-base-dev;
# the generator function runs the tool of the same version.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "passbake (= ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}), qt6-base-dev (>= 6.4)")

# A package is labelled with the architecture of the files it holds, the
# target's: CPack asks dpkg, which knows the build host's only. In a cross
# build the target's comes from its multiarch tuple; without one, cpack -G DEB
# refuses rather than mislabel the packages.
function(_passbake_target_debian_architecture)
  if(NOT CMAKE_CROSSCOMPILING)
    return()
  endif()
  find_program(PASSBAKE_DPKG_ARCHITECTURE_PROGRAM dpkg-architecture)
  set(architecture "")
  if(CMAKE_LIBRARY_ARCHITECTURE AND PASSBAKE_DPKG_ARCHITECTURE_PROGRAM)
    execute_process(
      COMMAND "${PASSBAKE_DPKG_ARCHITECTURE_PROGRAM}" -qDEB_HOST_ARCH -t "${CMAKE_LIBRARY_ARCHITECTURE}"
      OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(architecture)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${architecture}" PARENT_SCOPE)
  else()
    set(CPACK_PASSBAKE_ARCHITECTURE_UNKNOWN TRUE PARENT_SCOPE)
  endif()
endfunction()

# A cross build builds no tool, and so no tool package.
if(TARGET passbake_tool)
  set(CPACK_COMPONENTS_ALL Runtime Development)
else()
  set(CPACK_COMPONENTS_ALL Development)
endif()
_passbake_target_debian_architecture()

include(CPack)
