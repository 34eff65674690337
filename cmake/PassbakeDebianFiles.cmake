# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staging tree of each Debian
# package: the files Debian asks of every package, which an install tree does
# not need. Each gets the machine-readable copyright file and the changelog in
# share/doc/<package>/, its lintian overrides, and its man pages compressed as
# Debian keeps them.

# gzip -9n stores no name and no time, so the same sources give the same bytes
# and a Multi-Arch: same package's copies agree across architectures.
function(passbake_install_gzipped source destination)
  execute_process(COMMAND gzip -9n -c "${source}" OUTPUT_FILE "${destination}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${source}: ${status}")
  endif()
  file(CHMOD "${destination}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

function(passbake_install_file source destination)
  file(COPY_FILE "${source}" "${destination}")
  file(CHMOD "${destination}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

# Directories get the modes Debian expects whatever the umask of the user who
# packages, as the files have them from install().
function(passbake_normalize_directories root)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${root}/*")
  foreach(entry IN ITEMS "${root}" LISTS entries)
    if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
      file(CHMOD "${entry}" PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()
endfunction()

foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER "${component}" component_upper)
  set(package "${CPACK_DEBIAN_${component_upper}_PACKAGE_NAME}")
  set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX}")
  set(doc "${root}/share/doc/${package}")
  set(overrides "${root}/share/lintian/overrides")
  file(MAKE_DIRECTORY "${doc}" "${overrides}")
  passbake_install_file("${CPACK_PASSBAKE_DEBIAN_DIR}/copyright" "${doc}/copyright")
  passbake_install_gzipped("${CPACK_PASSBAKE_DEBIAN_DIR}/changelog" "${doc}/changelog.Debian.gz")
  passbake_install_file("${CPACK_PASSBAKE_DEBIAN_DIR}/lintian-overrides" "${overrides}/${package}")

  file(GLOB pages "${root}/share/man/man*/*.[1-9]")
  foreach(page IN LISTS pages)
    passbake_install_gzipped("${page}" "${page}.gz")
    file(REMOVE "${page}")
  endforeach()
  passbake_normalize_directories("${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${component}")
endforeach()
