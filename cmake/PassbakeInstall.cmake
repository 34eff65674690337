# Install rules and the CMake package: find_package(passbake) gives
# passbake::passbake, passbake::VulkanRenderGraph and passbake_generate_manifest().
# passbake_lib stays internal; only the tool and the render graph model ship.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PASSBAKE_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/passbake")

install(TARGETS passbake VulkanRenderGraph
  EXPORT passbakeTargets
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/src/platform/common/vulkan/VulkanRenderGraph.h"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(EXPORT passbakeTargets
  NAMESPACE passbake::
  DESTINATION "${PASSBAKE_INSTALL_CMAKEDIR}")

configure_package_config_file(
  "${CMAKE_CURRENT_LIST_DIR}/passbakeConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/passbakeConfig.cmake"
  INSTALL_DESTINATION "${PASSBAKE_INSTALL_CMAKEDIR}")
# Below 1.0 a minor release may change the header's layout.
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/passbakeConfigVersion.cmake"
  COMPATIBILITY SameMinorVersion)
install(FILES
  "${PROJECT_BINARY_DIR}/passbakeConfig.cmake"
  "${PROJECT_BINARY_DIR}/passbakeConfigVersion.cmake"
  "${CMAKE_CURRENT_LIST_DIR}/PassbakeGenerateManifest.cmake"
  DESTINATION "${PASSBAKE_INSTALL_CMAKEDIR}")
