# Installing the game for a Linux desktop (cmake --install BUILD [--prefix P]):
# the programs into bin, and under share the desktop entry, the icon in the
# hicolor theme, the AppStream metainfo and the README. Every path comes from
# GNUInstallDirs, so distributions can move them as usual.
# The documents go where Debian looks for a package's own, share/doc/<package>,
# unless the builder chose another place.
if(NOT CMAKE_INSTALL_DOCDIR)
  set(CMAKE_INSTALL_DOCDIR share/doc/fezzle-fighter
      CACHE PATH "Documentation root (share/doc/fezzle-fighter)" FORCE)
endif()
include(GNUInstallDirs)

set(FEZZLE_APP_ID org.fezzlefighter.FezzleFighter)
set(FEZZLE_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)

# The programs are looked up once the whole project has been read, so the
# headless runner is installed wherever in the tree it is defined.
function(fezzle_install_programs)
  set(programs Shurivex ShurivexRelease ShurivexSingle)
  if(TARGET shurivex-sim)
    list(APPEND programs shurivex-sim)
  endif()
  install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # Installs into a fresh temporary prefix and checks every file with the
  # desktop's own validators (skipped, not failed, where they are missing).
  if(FEZZLE_BUILD_TESTS)
    string(REPLACE ";" " " program_words "${programs}")
    add_test(NAME install_layout
             COMMAND sh ${FEZZLE_PACKAGING}/check_install.sh ${PROJECT_BINARY_DIR} $<CONFIG>
                     ${FEZZLE_APP_ID} "${program_words}" ${CMAKE_INSTALL_BINDIR}
                     ${CMAKE_INSTALL_DATADIR})
    set_tests_properties(install_layout PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
    # Builds the Debian package and checks it (ctest -LE package leaves it out).
    add_test(NAME debian_package
             COMMAND sh ${FEZZLE_PACKAGING}/check_deb.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION}
                     ${FEZZLE_APP_ID} "${program_words}")
    set_tests_properties(debian_package PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 LABELS package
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
configure_file(${FEZZLE_PACKAGING}/${FEZZLE_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${FEZZLE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${FEZZLE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The copyright and the compressed change log every Debian package carries
# (gzip -n: no time stamp, so the same sources give the same file).
configure_file(${FEZZLE_PACKAGING}/changelog ${PROJECT_BINARY_DIR}/changelog @ONLY)
execute_process(COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/changelog
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${FEZZLE_PACKAGING}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
