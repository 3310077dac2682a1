# The Debian package of the program, made by CPack from what `cmake --install`
# installs: tools/package.sh configures a Release tree with the prefix /usr
# and runs `cpack -G DEB` there. The package's version is the project's.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qingchuan-clock)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CLOCK_PACKAGE_MAINTAINER "Qingchuan Clock <${CLOCK_EMAIL}>")
set(CPACK_PACKAGE_CONTACT "${CLOCK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analogue desktop clock with a Chinese perpetual calendar")
# The summary above is the first line of the package's description, this the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "晴川桌面时钟: an analogue clock in a small borderless window at the lower
right corner of the screen, always on top, with a Chinese user interface.
It has a perpetual calendar with the Chinese lunar date, the solar terms and
festivals (1900-2100), and four kinds of timed job: a message reminder, a
system shutdown, an alarm sound and the start of a program.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The paths built into the program (the data folder, the sound module) are
# those of the configured prefix; the package installs there too.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# Stripped with the debug data dropped (CPack runs `strip` on the programs),
# and without the compiler's notes, which Debian's packages leave out too.
set(CPACK_STRIP_FILES ON)
install(CODE "set(CLOCK_STRIP \"${CMAKE_STRIP}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(file "$<TARGET_FILE_NAME:qingchuan-clock>" "$<TARGET_FILE_NAME:qingchuan-clock-sound>")
      file(GLOB_RECURSE found "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*/${file}")
      foreach(path IN LISTS found)
        execute_process(COMMAND "${CLOCK_STRIP}" --remove-section=.comment --remove-section=.note "${path}"
                        COMMAND_ERROR_IS_FATAL ANY)
      endforeach()
    endforeach()
  endif()
]])

# The package's copyright and its changelog, where Debian keeps them; the
# changelog compressed as Debian's are (-n: the same bytes each build).
set(CLOCK_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/qingchuan-clock)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nkf changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/packaging
  COMMENT "Compressing the package's changelog"
  VERBATIM)
add_custom_target(clock_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CLOCK_DOC_INSTALL_DIR})

# Libraries the program and its sound module link to, as dpkg-shlibdeps
# finds them (Qt Widgets, and Qt Multimedia with its PulseAudio client for the
# module). Qt's X11 platform plugin comes with libqt6gui6 on Debian 12, so
# that library brings it. Besides those the program needs at run time:
#   - a font with the Chinese characters of every window;
#   - a sound server for the two sounds: Qt Multimedia plays through
#     PulseAudio's client library, to PulseAudio or PipeWire's stand-in; a
#     machine without one runs the clock but says so when a sound is due;
#   - Qt's own translations, for the standard buttons' Chinese texts;
#   - Qt's Wayland platform plugin, for a Wayland session without X beside it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-wqy-zenhei | fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse, qt6-wayland")

# The autostart entry lies in /etc: a configuration file of the package, which
# dpkg keeps on removal (TryExec in it then lets the sessions pass it by) and
# removes on purge.
if(CLOCK_INSTALL_AUTOSTART AND CLOCK_AUTOSTART_DIR MATCHES "^/etc/")
  file(WRITE ${CMAKE_BINARY_DIR}/packaging/conffiles "${CLOCK_AUTOSTART_DIR}/qingchuan-clock.desktop\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/conffiles)
endif()

include(CPack)
