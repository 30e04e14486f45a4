# Installing the game for a Linux desktop (cmake --install BUILD [--prefix P]):
# the programs into games, by the names a player types (fezzle-fighter, the
# game; fezzle-fighter-sim, the headless runner), their manual pages in
# section 6, and under share the desktop entry, the icon in the hicolor theme,
# the AppStream metainfo, the README, the copyright with the licence and the
# change log. Every other path comes from GNUInstallDirs, so distributions can
# move them as usual.
# The documents go where Debian looks for a package's own, share/doc/<package>,
# unless the builder chose another place.
if(NOT CMAKE_INSTALL_DOCDIR)
  set(CMAKE_INSTALL_DOCDIR share/doc/fezzle-fighter
      CACHE PATH "Documentation root (share/doc/fezzle-fighter)" FORCE)
endif()
include(GNUInstallDirs)
# Debian's games policy: games' programs in /usr/games, beside /usr/bin.
set(FEZZLE_INSTALL_GAMESDIR games CACHE PATH "Where the programs go, under the prefix (games)")

set(FEZZLE_APP_ID org.fezzlefighter.FezzleFighter)
set(FEZZLE_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)

# The programs are looked up once the whole project has been read, so the
# headless runner is installed wherever in the tree it is defined. The build
# names them as the developers know them; each is installed under the name a
# player types, renamed once in place so that the install's own stripping
# still applies to it.
function(fezzle_install_programs)
  set(programs ShurivexRelease fezzle-fighter)
  if(TARGET shurivex-sim)
    list(APPEND programs shurivex-sim fezzle-fighter-sim)
  endif()
  set(installed "")
  while(programs)
    list(POP_FRONT programs target name)
    install(TARGETS ${target} RUNTIME DESTINATION ${FEZZLE_INSTALL_GAMESDIR})
    set(from "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${FEZZLE_INSTALL_GAMESDIR}/${target}")
    install(CODE "file(RENAME \"${from}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${FEZZLE_INSTALL_GAMESDIR}/${name}\")")
    list(APPEND installed ${name})
  endwhile()

  # Installs into a fresh temporary prefix and checks every file with the
  # desktop's own validators (skipped, not failed, where they are missing).
  if(FEZZLE_BUILD_TESTS)
    string(REPLACE ";" " " program_words "${installed}")
    add_test(NAME install_layout
             COMMAND sh ${FEZZLE_PACKAGING}/check_install.sh ${PROJECT_BINARY_DIR} $<CONFIG>
                     ${FEZZLE_APP_ID} "${program_words}" ${FEZZLE_INSTALL_GAMESDIR}
                     ${CMAKE_INSTALL_DATADIR})
    set_tests_properties(install_layout PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
    # Builds the Debian package, checks it and starts the unpacked game on the
    # test's display (ctest -LE package leaves it out).
    add_test(NAME debian_package
             COMMAND sh ${FEZZLE_PACKAGING}/check_deb.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION}
                     ${FEZZLE_APP_ID} "${program_words}" $<TARGET_FILE:packaged-game-check>)
    set_tests_properties(debian_package PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS package
                                                   RUN_SERIAL TRUE)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL fezzle_install_programs)

install(FILES ${FEZZLE_PACKAGING}/${FEZZLE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# packaging/make_icon.py draws it from the game's icon art.
install(FILES ${FEZZLE_PACKAGING}/fezzle-fighter-256.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME ${FEZZLE_APP_ID}.png)
# The release's date, for the metainfo and the manual pages alike.
set(FEZZLE_RELEASE_DATE 2026-12-12)
configure_file(${FEZZLE_PACKAGING}/${FEZZLE_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${FEZZLE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${FEZZLE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A manual page for each installed program, printed by the build from the
# same tables as its "--help" (app/game_manual.cpp, app/headless/sim_manual.cpp)
# and compressed without a time stamp.
set(manual_pages "")
foreach(page "game;fezzle-fighter" "sim;fezzle-fighter-sim")
  list(GET page 0 kind)
  list(GET page 1 name)
  set(out ${PROJECT_BINARY_DIR}/man/${name}.6)
  add_custom_command(
    OUTPUT ${out}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND fezzle-manpage ${kind} ${name} ${PROJECT_VERSION} ${FEZZLE_RELEASE_DATE} ${out}
    COMMAND gzip -9nf ${out}
    DEPENDS fezzle-manpage
    COMMENT "Manual page ${name}(6)"
    VERBATIM)
  list(APPEND manual_pages ${out}.gz)
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${manual_pages})
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The copyright and the compressed change log every Debian package carries
# (gzip -n: no time stamp, so the same sources give the same file).
configure_file(${FEZZLE_PACKAGING}/changelog ${PROJECT_BINARY_DIR}/changelog @ONLY)
execute_process(COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/changelog
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${FEZZLE_PACKAGING}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
