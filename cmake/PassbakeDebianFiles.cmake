# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staging tree of each Debian
# package: the files Debian asks of every package, which an install tree does
# not need. Each gets the machine-readable copyright file and the changelog in
# share/doc/<package>/, its lintian overrides, and its man pages compressed as
# Debian keeps them. Every file and directory then carries the time
# SOURCE_DATE_EPOCH gives (PassbakeDebianChecks.cmake), not the time of the
# build or of the checkout.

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

# The copyright file names the maintainer the changelog does.
function(passbake_install_copyright source destination)
  file(READ "${source}" text)
  string(CONFIGURE "${text}" text @ONLY)
  file(WRITE "${destination}" "${text}")
  file(CHMOD "${destination}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

# Static libraries keep their symbols but lose their debugging information and
# the compiler's notes, as dh_strip leaves them in Debian's packages; ar then
# writes no times or owners.
function(passbake_strip_archives root)
  file(GLOB_RECURSE archives "${root}/*.a")
  foreach(archive IN LISTS archives)
    execute_process(COMMAND "${CPACK_PASSBAKE_STRIP}" --strip-debug --remove-section=.comment
      --remove-section=.note --enable-deterministic-archives "${archive}"
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${CPACK_PASSBAKE_STRIP} could not strip ${archive}: ${status}")
    endif()
  endforeach()
endfunction()

function(passbake_set_times root)
  if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    return()
  endif()
  execute_process(COMMAND find "${root}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not set the times of the files under ${root}: ${status}")
  endif()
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
  passbake_install_copyright("${CPACK_PASSBAKE_DEBIAN_DIR}/copyright" "${doc}/copyright")
  passbake_install_gzipped("${CPACK_PASSBAKE_DEBIAN_DIR}/changelog" "${doc}/changelog.Debian.gz")
  passbake_install_file("${CPACK_PASSBAKE_DEBIAN_DIR}/${package}.lintian-overrides" "${overrides}/${package}")

  file(GLOB pages "${root}/share/man/man*/*.[1-9]")
  foreach(page IN LISTS pages)
    passbake_install_gzipped("${page}" "${page}.gz")
    file(REMOVE "${page}")
  endforeach()
  passbake_strip_archives("${root}")
  passbake_normalize_directories("${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${component}")
  passbake_set_times("${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${component}")
endforeach()
