# Checks the Debian package that `cpack -G DEB` made: its control fields,
# the Qt libraries it depends on, and the files a desktop user needs.
# Usage: cmake -DPACKAGE_DIR=<folder holding exactly one pelorix_*.deb> -P check_package.cmake
if(NOT PACKAGE_DIR)
  message(FATAL_ERROR "PACKAGE_DIR is not set")
endif()
file(GLOB debs ${PACKAGE_DIR}/pelorix_*.deb)
list(LENGTH debs deb_count)
if(NOT deb_count EQUAL 1)
  message(FATAL_ERROR "expected one pelorix_*.deb in ${PACKAGE_DIR}, found ${deb_count}: ${debs}")
endif()

find_program(DPKG_DEB dpkg-deb REQUIRED)
foreach(query info contents)
  execute_process(COMMAND ${DPKG_DEB} --${query} ${debs}
    OUTPUT_VARIABLE ${query} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --${query} ${debs} failed: ${result}")
  endif()
endforeach()

set(failures "")
string(REGEX MATCH "\n Depends: [^\n]*" depends "${info}")
foreach(field "Package: pelorix" "Section: utils" "Maintainer: [^\n]*@example\\.org")
  if(NOT info MATCHES "\n ${field}")
    list(APPEND failures "control field ${field} is missing")
  endif()
endforeach()
string(REGEX MATCH "\n Recommends: [^\n]*" recommends "${info}")
if(NOT recommends MATCHES "[ ,]qt6-translations-l10n( |,|$)")
  list(APPEND failures "Recommends lacks qt6-translations-l10n:${recommends}")
endif()
# libcap2-bin gives the postinst its setcap.
foreach(library libqt6core6 libqt6gui6 libqt6widgets6 libcap2-bin)
  if(NOT depends MATCHES "[ ,]${library}( |,|$)")
    list(APPEND failures "Depends lacks ${library}:${depends}")
  endif()
endforeach()

# The maintainer script postinst, executable, gives the program CAP_LEASE
# and nothing more when the package is configured.
if(NOT info MATCHES "\n +[0-9]+ bytes, +[0-9]+ lines +\\* +postinst +#!/bin/sh\n")
  list(APPEND failures "the package has no executable postinst for /bin/sh")
endif()
execute_process(COMMAND ${DPKG_DEB} --info ${debs} postinst
  OUTPUT_VARIABLE postinst RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  list(APPEND failures "dpkg-deb --info ${debs} postinst failed: ${result}")
elseif(NOT postinst MATCHES "\n[ \t]*(elif ! )?setcap cap_lease\\+ep \"\\$program\"")
  list(APPEND failures "the postinst does not run setcap cap_lease+ep on the program:\n${postinst}")
elseif(NOT postinst MATCHES "\nprogram=/usr/bin/pelorix\n")
  list(APPEND failures "the postinst's program is not /usr/bin/pelorix:\n${postinst}")
endif()

set(wanted
  ./usr/bin/pelorix
  ./usr/share/applications/pelorix.desktop
  ./usr/share/metainfo/org.example.pelorix.metainfo.xml
  ./usr/share/pelorix/pelorix-autostart.desktop
  ./usr/lib/systemd/user/pelorix.service
  ./usr/share/man/man1/pelorix.1.gz
  ./usr/share/icons/hicolor/scalable/apps/pelorix.svg
  ./usr/share/icons/hicolor/16x16/apps/pelorix.png
  ./usr/share/icons/hicolor/48x48/apps/pelorix.png
  ./usr/share/icons/hicolor/256x256/apps/pelorix.png)
foreach(path IN LISTS wanted)
  string(REPLACE "." "\\." pattern "${path}")
  if(NOT contents MATCHES " ${pattern}\n")
    list(APPEND failures "the package lacks ${path}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "${debs}:\n  ${text}")
endif()
message(STATUS "${debs}: control fields, Depends, postinst and files as expected${depends}")
