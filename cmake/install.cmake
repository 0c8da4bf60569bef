# Installation: the game (component "game": executable, content, desktop entry, icons,
# AppStream metainfo, man page, documents) and the kit with the engine layer as the CMake
# package Reef (component "dev": static libraries, headers, exported targets).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(FM_APP_ID io.fishmerge.FishMerge)
set(FM_INSTALL_DATADIR ${CMAKE_INSTALL_FULL_DATADIR}/fishmerge)
set(FM_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
# Debian keeps games in /usr/games; elsewhere (/usr/local, a home folder) bin/ is the place.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(FM_GAME_BINDIR games)
else()
  set(FM_GAME_BINDIR ${CMAKE_INSTALL_BINDIR})
endif()

# --- the game ------------------------------------------------------------------------------
if(TARGET fishmerge)
  install(TARGETS fishmerge RUNTIME DESTINATION ${FM_GAME_BINDIR} COMPONENT game)
  # The content folder is assembled at build time; the executable finds it as
  # ../share/fishmerge beside its own folder (Resources::DefaultRoot).
  install(DIRECTORY ${FM_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/fishmerge
    COMPONENT game)
  install(FILES dist/linux/${FM_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
  install(DIRECTORY ${FM_DIST_OUT}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
    COMPONENT game)

  configure_file(dist/linux/${FM_APP_ID}.metainfo.xml ${FM_DIST_OUT}/${FM_APP_ID}.metainfo.xml
    @ONLY)
  install(FILES ${FM_DIST_OUT}/${FM_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

  # Man page and the package's documentation files, compressed as Debian wants them.
  configure_file(dist/linux/fishmerge.6 ${FM_DIST_OUT}/fishmerge.6 @ONLY)
  configure_file(dist/linux/changelog ${FM_DIST_OUT}/changelog @ONLY)
  set(fm_gz ${FM_DIST_OUT}/fishmerge.6.gz ${FM_DIST_OUT}/changelog.gz)
  add_custom_command(OUTPUT ${fm_gz}
    COMMAND gzip -9nkf ${FM_DIST_OUT}/fishmerge.6 ${FM_DIST_OUT}/changelog
    DEPENDS ${FM_DIST_OUT}/fishmerge.6 ${FM_DIST_OUT}/changelog
    COMMENT "dist: man page and changelog" VERBATIM)
  add_custom_target(fm_dist ALL DEPENDS ${fm_gz})
  install(FILES ${FM_DIST_OUT}/fishmerge.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
    COMPONENT game)
  install(FILES ${FM_DIST_OUT}/changelog.gz dist/linux/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)
endif()

# --- the kit and the engine layer as a CMake package --------------------------------------
install(EXPORT ReefTargets NAMESPACE Reef:: DESTINATION ${FM_KIT_LIBDIR}/cmake/Reef
  COMPONENT dev)
configure_package_config_file(cmake/ReefConfig.cmake.in ${CMAKE_BINARY_DIR}/ReefConfig.cmake
  INSTALL_DESTINATION ${FM_KIT_LIBDIR}/cmake/Reef)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/ReefConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/ReefConfig.cmake ${CMAKE_BINARY_DIR}/ReefConfigVersion.cmake
  DESTINATION ${FM_KIT_LIBDIR}/cmake/Reef COMPONENT dev)

# The Debian packages are built from debian/ (dh over this install's "game" component).
