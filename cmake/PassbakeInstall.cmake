# Install rules in two components, and the CMake packages they hold:
#   Runtime      the tool, and the passbakeTools package (passbake::passbake
#                only, for the build host);
#   Development  the render graph model passbake::VulkanRenderGraph (static
#                library, header under include/passbake/) and the passbake
#                package, which also gives passbake_generate_manifest().
# passbake_lib stays internal. The passbakeTools files live under share/, where
# a cross build's PASSBAKE_HOST_PATH finds them whatever the target's library
# directory is called.
include(GNUInstallDirs)
# GNUInstallDirs gives Debian's multiarch library directory to native builds
# only, and "lib" to cross builds; a cross build's library and CMake package
# belong in the target's, as they do when Debian's own packages are cross-built.
set(PASSBAKE_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE AND CMAKE_INSTALL_PREFIX STREQUAL "/usr"
   AND CMAKE_INSTALL_LIBDIR STREQUAL "lib" AND EXISTS /etc/debian_version)
  set(PASSBAKE_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}")
endif()
include(CMakePackageConfigHelpers)

set(PASSBAKE_MODEL_CMAKEDIR "${PASSBAKE_LIBDIR}/cmake/passbake")
set(PASSBAKE_TOOLS_CMAKEDIR "${CMAKE_INSTALL_DATADIR}/cmake/passbakeTools")
# Below 1.0 a minor release may change the header's layout, so the tool and the
# model of one minor version belong together.
set(PASSBAKE_COMPATIBLE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")

if(TARGET passbake_tool)
  install(TARGETS passbake_tool
    EXPORT passbakeToolsTargets
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT Runtime)
  install(EXPORT passbakeToolsTargets
    NAMESPACE passbake::
    DESTINATION "${PASSBAKE_TOOLS_CMAKEDIR}"
    COMPONENT Runtime)
  configure_package_config_file(
    "${CMAKE_CURRENT_LIST_DIR}/passbakeToolsConfig.cmake.in"
    "${PROJECT_BINARY_DIR}/passbakeToolsConfig.cmake"
    INSTALL_DESTINATION "${PASSBAKE_TOOLS_CMAKEDIR}")
  # The tool runs on the build host, whose pointer size need not be the target's.
  write_basic_package_version_file(
    "${PROJECT_BINARY_DIR}/passbakeToolsConfigVersion.cmake"
    COMPATIBILITY SameMinorVersion
    ARCH_INDEPENDENT)
  install(FILES
    "${PROJECT_BINARY_DIR}/passbakeToolsConfig.cmake"
    "${PROJECT_BINARY_DIR}/passbakeToolsConfigVersion.cmake"
    DESTINATION "${PASSBAKE_TOOLS_CMAKEDIR}"
    COMPONENT Runtime)
  if(TARGET passbake_man_page)
    install(FILES "${PROJECT_BINARY_DIR}/passbake.1"
      DESTINATION "${CMAKE_INSTALL_MANDIR}/man1"
      COMPONENT Runtime)
  endif()
endif()

# The include directory is include/passbake itself, so users of
# passbake::VulkanRenderGraph write #include "VulkanRenderGraph.h".
install(TARGETS passbake_vulkanrendergraph
  EXPORT passbakeTargets
  ARCHIVE DESTINATION "${PASSBAKE_LIBDIR}" COMPONENT Development
  INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/passbake")
install(FILES "${PROJECT_SOURCE_DIR}/src/platform/common/vulkan/VulkanRenderGraph.h"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/passbake"
  COMPONENT Development)
install(EXPORT passbakeTargets
  NAMESPACE passbake::
  DESTINATION "${PASSBAKE_MODEL_CMAKEDIR}"
  COMPONENT Development)
configure_package_config_file(
  "${CMAKE_CURRENT_LIST_DIR}/passbakeConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/passbakeConfig.cmake"
  INSTALL_DESTINATION "${PASSBAKE_MODEL_CMAKEDIR}")
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/passbakeConfigVersion.cmake"
  COMPATIBILITY SameMinorVersion)
install(FILES
  "${PROJECT_BINARY_DIR}/passbakeConfig.cmake"
  "${PROJECT_BINARY_DIR}/passbakeConfigVersion.cmake"
  "${CMAKE_CURRENT_LIST_DIR}/PassbakeGenerateManifest.cmake"
  DESTINATION "${PASSBAKE_MODEL_CMAKEDIR}"
  COMPONENT Development)

# A parent project that installs passbake packages it with its own CPack set-up.
if(PROJECT_IS_TOP_LEVEL)
  include("${CMAKE_CURRENT_LIST_DIR}/PassbakePackaging.cmake")
endif()
