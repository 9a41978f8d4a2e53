# What cpack packs: the install component `package`, kept out of a whole
# install, laid out as each system's package puts things:
#   Windows  a zip: rook.exe, its PowerShell completion (rook-completion.ps1,
#            not rook.ps1, which PowerShell would run for `rook` in place of
#            rook.exe) and a text on loading it from $PROFILE;
#   others   a .deb: rook in usr/bin, its man page compressed, and each
#            shell's completion where that shell's Debian package looks.
# Included by the top-level CMakeLists.txt, after tools/rook-gen.
set(rook_package_files)
if(WIN32)
  # Written with the other generated files (tools/rook-gen).
  set(rook_powershell ${ROOK_GEN_PS1})
  list(APPEND rook_package_files ${rook_powershell})
  install(TARGETS rook RUNTIME DESTINATION . COMPONENT package EXCLUDE_FROM_ALL)
  install(FILES ${rook_powershell} DESTINATION . RENAME rook-completion.ps1 COMPONENT package EXCLUDE_FROM_ALL)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/package/windows-readme.txt DESTINATION . RENAME README.txt
    COMPONENT package EXCLUDE_FROM_ALL)
else()
  set(rook_man_gz ${ROOK_GEN_DIR}/rook.1.gz)
  add_custom_command(OUTPUT ${rook_man_gz}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${ROOK_GEN_DIR}/rook.1 -DOUTPUT=${rook_man_gz}
      -P ${PROJECT_SOURCE_DIR}/cmake/package/gzip.cmake
    DEPENDS ${ROOK_GEN_DIR}/rook.1 ${PROJECT_SOURCE_DIR}/cmake/package/gzip.cmake
    COMMENT "Compressing rook's man page"
    VERBATIM)
  list(APPEND rook_package_files ${rook_man_gz})
  set(share ${CMAKE_INSTALL_DATAROOTDIR})
  install(TARGETS rook RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT package EXCLUDE_FROM_ALL)
  install(FILES ${rook_man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT package EXCLUDE_FROM_ALL)
  install(FILES ${ROOK_GEN_DIR}/rook.bash DESTINATION ${share}/bash-completion/completions RENAME rook
    COMPONENT package EXCLUDE_FROM_ALL)
  # Debian's zsh reads a package's functions from vendor-completions; it has
  # no share/zsh/site-functions below /usr.
  install(FILES ${ROOK_GEN_DIR}/_rook DESTINATION ${share}/zsh/vendor-completions COMPONENT package EXCLUDE_FROM_ALL)
  install(FILES ${ROOK_GEN_DIR}/rook.fish DESTINATION ${share}/fish/vendor_completions.d
    COMPONENT package EXCLUDE_FROM_ALL)
endif()
add_custom_target(rook-package-files ALL DEPENDS ${rook_package_files})
add_dependencies(rook-package-files rook-gen-files)

set(ROOK_PACKAGE_CONTACT "rook developers <rook@example.org>" CACHE STRING
  "The package's maintainer, as Debian writes one: name <address>")
set(CPACK_PACKAGE_NAME rook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ROOK_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rook's command line: parsed into records, with help and completions")
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};rook;package;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
  # A static rook needs no library; a dynamic one says which, where dpkg can tell.
  if(NOT ROOK_STATIC)
    find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(DPKG_SHLIBDEPS)
      set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    endif()
  endif()
endif()
include(CPack)
