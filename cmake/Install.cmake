# What an install puts down besides the programs (each program's folder
# installs its own binary): the desktop entries, the icon, the AppStream
# metainfo, the manual page, the bus service and the login start of the
# alert service. Every folder follows the freedesktop conventions and
# Debian's: `cmake --install build --prefix /usr` with DESTDIR=stage gives
# the tree a package holds (tests/install/ checks it).
include(GNUInstallDirs)

set(quorvel_linux ${PROJECT_SOURCE_DIR}/resources/linux)
set(quorvel_installed ${PROJECT_BINARY_DIR}/installed)

# The system configuration folder for the prefix being installed to, as
# GNUInstallDirs names it (/etc for /usr, /etc/opt/X for /opt/X, else
# <prefix>/etc). It is worked out when installing, so that an install with
# another --prefix than the configured one still finds its own folder; a
# CMAKE_INSTALL_SYSCONFDIR given as a full path is taken as it is.
function(quorvel_install_sysconf subdir)
  set(files "")
  foreach(file IN LISTS ARGN)
    string(APPEND files " [[${file}]]")
  endforeach()
  install(CODE "
    set(quorvel_sysconf [[${CMAKE_INSTALL_SYSCONFDIR}]])
    if(NOT IS_ABSOLUTE \"\${quorvel_sysconf}\")
      if(CMAKE_INSTALL_PREFIX MATCHES \"^/(usr/?)?$\")
        set(quorvel_sysconf /etc)
      elseif(CMAKE_INSTALL_PREFIX MATCHES \"^/opt/(.*)\")
        set(quorvel_sysconf \"/etc/opt/\${CMAKE_MATCH_1}\")
      else()
        set(quorvel_sysconf \"\${CMAKE_INSTALL_PREFIX}/\${quorvel_sysconf}\")
      endif()
    endif()
    file(INSTALL DESTINATION \"\${quorvel_sysconf}/${subdir}\" TYPE FILE FILES ${files})
  ")
endfunction()

# Files that name a program by its full path are written when installing:
# "cmake --install --prefix X" then starts X/bin/….
function(quorvel_install_configured template output destination)
  install(CODE "
    set(bindir [[${CMAKE_INSTALL_BINDIR}]])
    if(NOT IS_ABSOLUTE \"\${bindir}\")
      set(bindir \"\${CMAKE_INSTALL_PREFIX}/\${bindir}\")
    endif()
    set(QUORVEL_BINDIR \"\${bindir}\")
    configure_file([[${template}]] [[${output}]] @ONLY)
  ")
  install(FILES ${output} DESTINATION ${destination})
endfunction()

# The application: its entry (which registers the quorvel:// scheme), the
# brand mark under the same id, and what software centres read.
install(FILES ${quorvel_linux}/com.quorvel.app.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${quorvel_linux}/com.quorvel.app.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${quorvel_linux}/com.quorvel.app.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The intents' bus name starts the application when a caller asks and it
# does not run yet.
quorvel_install_configured(${quorvel_linux}/com.quorvel.app.Intents.service.in
                           ${quorvel_installed}/com.quorvel.app.Intents.service
                           ${CMAKE_INSTALL_DATADIR}/dbus-1/services)

# The share handler: geo: links and contact cards only. Plain text and
# links reach it from the application's send panel and its command line;
# registered for text/plain it could become the opener of every text file.
install(FILES ${quorvel_linux}/com.quorvel.share.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The manual page of all four programs.
install(FILES ${PROJECT_SOURCE_DIR}/docs/quorvel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Started at login: the widgets by the desktop's autostart, and the alert
# service one way only. Where the session runs under systemd its user unit
# starts it (wanted by the graphical session, the link shipped beside the
# unit, as systemd's own folder is not multiarch); the autostart entry
# carries X-systemd-skip, so systemd's autostart generator leaves it out and
# only desktops without systemd start the service from it.
set(quorvel_user_units lib/systemd/user)
quorvel_install_configured(${quorvel_linux}/quorvel-notify.service.in ${quorvel_installed}/quorvel-notify.service
                           ${quorvel_user_units})
install(CODE "
  set(wants \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${quorvel_user_units}/graphical-session.target.wants\")
  file(MAKE_DIRECTORY \"\${wants}\")
  file(CREATE_LINK ../quorvel-notify.service \"\${wants}/quorvel-notify.service\" SYMBOLIC)
  message(STATUS \"Installing: \${wants}/quorvel-notify.service\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${wants}/quorvel-notify.service\")
")
quorvel_install_sysconf(xdg/autostart ${quorvel_linux}/com.quorvel.notify.desktop
                        ${quorvel_linux}/com.quorvel.widgets.desktop)
