# Debian packages from the install components (cpack -G DEB in the build
# directory): "passbake" holds the Runtime component and "passbake-dev" the
# Development one. Configure with -DCMAKE_INSTALL_PREFIX=/usr, so the library
# and its CMake package land in Debian's multiarch library directory.
set(CPACK_PACKAGE_NAME passbake)
set(CPACK_PACKAGE_VENDOR "passbake")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "passbake maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Build-time compiler of shader presets into a render graph manifest header")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME passbake)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
  "Compiles shader presets into a render graph manifest header at build time, and the passbakeTools CMake package")
# dpkg-shlibdeps turns the tool's shared libraries into Debian's packages (libqt6core6, libc6, ...).
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME passbake-dev)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
  "The render graph model library and header, and the passbake CMake package with passbake_generate_manifest()")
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
    return()
  endif()
  set(refusal "${PROJECT_BINARY_DIR}/PassbakeCPackRefusal.cmake")
  file(WRITE "${refusal}"
    "if(CPACK_GENERATOR STREQUAL \"DEB\")\n"
    "  message(FATAL_ERROR \"passbake: the target's Debian architecture is unknown in this cross build (no "
    "multiarch tuple from the compiler, or no dpkg-architecture), and the build host's would mislabel the "
    "packages\")\n"
    "endif()\n")
  set(CPACK_PROJECT_CONFIG_FILE "${refusal}" PARENT_SCOPE)
endfunction()

# A cross build builds no tool, and so no tool package.
if(TARGET passbake_tool)
  set(CPACK_COMPONENTS_ALL Runtime Development)
else()
  set(CPACK_COMPONENTS_ALL Development)
endif()
_passbake_target_debian_architecture()

include(CPack)
