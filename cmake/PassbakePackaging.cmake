# Debian packages from the install components (cpack -G DEB in the build
# directory): "passbake" holds the Runtime component and "passbake-dev" the
# Development one. Configure with -DCMAKE_INSTALL_PREFIX=/usr, so the library
# and its CMake package land in Debian's multiarch library directory.
set(CPACK_PACKAGE_NAME passbake)
set(CPACK_PACKAGE_VENDOR "passbake")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "passbake maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Build-time compiler of shader presets into a render graph manifest header")
set(CPACK_COMPONENTS_ALL Runtime Development)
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

include(CPack)
