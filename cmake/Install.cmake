# cmake --install [--prefix DIR]: the programs under bin/, and the licences of
# the fonts, icons and gazetteer they carry under share/doc/Plyx/. Those
# files themselves are compiled into the programs as Qt resources. The
# wallpapers are files the desktop is pointed at, so they are installed as
# files, under share/plyx/wallpapers/, where the programs look for them.
include(GNUInstallDirs)
foreach(_program PlyxWidgets Plyx)
  if(TARGET ${_program})
    install(TARGETS ${_program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(FILES "${CMAKE_SOURCE_DIR}/resources/fonts/OFL-Doto.txt" "${CMAKE_SOURCE_DIR}/resources/fonts/OFL-FragmentMono.txt"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}/fonts")
install(FILES "${CMAKE_SOURCE_DIR}/resources/icons/LICENSE" DESTINATION "${CMAKE_INSTALL_DOCDIR}/icons")
install(FILES "${CMAKE_SOURCE_DIR}/resources/gazetteer/LICENSE-GeoNames.txt" DESTINATION "${CMAKE_INSTALL_DOCDIR}/gazetteer")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/resources/wallpapers/" DESTINATION "${CMAKE_INSTALL_DATADIR}/plyx/wallpapers"
  FILES_MATCHING PATTERN "*.heic" PATTERN "*-thumb.jpg")

# Plyx's GNOME Shell extension, under share/gnome-shell/extensions/<uuid>/,
# where the shell finds extensions installed for every user. Shells before 45
# load extensions as plain scripts, later ones only as modules, so one of the
# two variants is installed: the one the gnome-shell found here loads, else
# (no shell here, as when building a package) the modules variant of current
# shells. Plyx also writes the matching variant into the user's own
# extensions folder when it starts in a GNOME session.
set(PLYX_GNOME_SHELL_EXTENSION "" CACHE STRING
  "GNOME Shell extension variant to install: scripts (GNOME 43, 44) or modules (45 and later); empty: by the gnome-shell found here")
set(_variant "${PLYX_GNOME_SHELL_EXTENSION}")
if(NOT _variant)
  set(_variant modules)
  find_program(GNOME_SHELL_PROGRAM gnome-shell)
  if(GNOME_SHELL_PROGRAM)
    execute_process(COMMAND "${GNOME_SHELL_PROGRAM}" --version OUTPUT_VARIABLE _shell_version ERROR_QUIET
      TIMEOUT 10)
    if(_shell_version MATCHES "([0-9]+)\\." AND CMAKE_MATCH_1 LESS 45)
      set(_variant scripts)
    endif()
  endif()
endif()
install(FILES "${CMAKE_SOURCE_DIR}/platform/desktop/gnome-shell-extension/${_variant}/extension.js"
              "${CMAKE_SOURCE_DIR}/platform/desktop/gnome-shell-extension/${_variant}/metadata.json"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/gnome-shell/extensions/plyx-screen-time@zelvanedesigns.com")
