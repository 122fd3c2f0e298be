# Installs what a desktop user needs besides the program itself (which the
# top CMakeLists.txt installs): the menu entry, the icons, the manual page,
# an autostart entry to copy into ~/.config/autostart, and a systemd user
# unit for the hidden run without a display.
include(GNUInstallDirs)

set(pelorix_data_dir ${PROJECT_SOURCE_DIR}/data)

# Menu entry.
install(FILES ${pelorix_data_dir}/pelorix.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The software centre's entry (AppStream), with the build's addresses.
string(TIMESTAMP PELORIX_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(${pelorix_data_dir}/org.example.pelorix.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/org.example.pelorix.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/org.example.pelorix.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The autostart entry is not put into /etc/xdg/autostart: that would start
# Pelorix at every user's login. Each user enables it by copying it.
install(FILES ${pelorix_data_dir}/pelorix-autostart.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/pelorix)

# Compresses source into output as Debian keeps manual pages and
# changelogs: gzip -9n, without a time stamp, so that a rebuild gives the
# same file.
find_program(PELORIX_GZIP gzip)
function(pelorix_gzip source output)
  if(PELORIX_GZIP)
    execute_process(COMMAND ${PELORIX_GZIP} -9nc ${source} OUTPUT_FILE ${output} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "gzip ${source} failed: ${result}")
    endif()
  else()
    file(ARCHIVE_CREATE OUTPUT ${output} PATHS ${source} FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

# Documentation: README, the copyright file and a changelog, as a Debian
# package is expected to carry them.
string(TIMESTAMP PELORIX_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP PELORIX_COPYRIGHT_YEAR "%Y" UTC)
configure_file(${PROJECT_SOURCE_DIR}/cmake/copyright.in ${PROJECT_BINARY_DIR}/doc/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/changelog.in ${PROJECT_BINARY_DIR}/doc/changelog @ONLY)
pelorix_gzip(${PROJECT_BINARY_DIR}/doc/changelog ${PROJECT_BINARY_DIR}/doc/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/doc/copyright
  ${PROJECT_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual page.
pelorix_gzip(${pelorix_data_dir}/pelorix.1 ${PROJECT_BINARY_DIR}/pelorix.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/pelorix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Icons: the SVG as the scalable icon, and every square PNG under
# data/icons in the hicolor folder of its size. The size is read from the
# PNG header, so the files may be named as their author likes.
set(pelorix_icon_dir ${pelorix_data_dir}/icons)
set(pelorix_hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
if(EXISTS ${pelorix_icon_dir}/pelorix.svg)
  install(FILES ${pelorix_icon_dir}/pelorix.svg DESTINATION ${pelorix_hicolor}/scalable/apps)
else()
  message(WARNING "data/icons/pelorix.svg is missing: no scalable icon is installed")
endif()
file(GLOB_RECURSE pelorix_pngs CONFIGURE_DEPENDS ${pelorix_icon_dir}/*.png)
set(pelorix_icon_sizes "")
foreach(png IN LISTS pelorix_pngs)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${png})
  # Signature (8 bytes), IHDR length and type (8 bytes), then width and
  # height as 32-bit big-endian numbers.
  file(READ ${png} header HEX LIMIT 24)
  string(SUBSTRING "${header}" 0 16 signature)
  string(LENGTH "${header}" header_length)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR header_length LESS 48)
    message(WARNING "${png} is not a PNG file: not installed")
    continue()
  endif()
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT width EQUAL height)
    message(WARNING "${png} is ${width}x${height}, not square: not installed")
    continue()
  endif()
  if(width IN_LIST pelorix_icon_sizes)
    message(WARNING "${png}: a ${width}x${width} icon is installed already")
    continue()
  endif()
  list(APPEND pelorix_icon_sizes ${width})
  install(FILES ${png} DESTINATION ${pelorix_hicolor}/${width}x${width}/apps RENAME pelorix.png)
endforeach()
list(SORT pelorix_icon_sizes COMPARE NATURAL)
message(STATUS "Pelorix icon sizes installed: ${pelorix_icon_sizes}")

# systemd user unit. Its ExecStart needs the absolute path of the installed
# program, which is known only at install time: `cmake --install --prefix`
# and CPack (which installs under /usr) both choose the prefix then.
install(CODE "
  set(pelorix_bindir \"${CMAKE_INSTALL_BINDIR}\")
  if(NOT IS_ABSOLUTE \"\${pelorix_bindir}\")
    set(pelorix_bindir \"\${CMAKE_INSTALL_PREFIX}/\${pelorix_bindir}\")
  endif()
  set(PELORIX_INSTALL_BINDIR \"\${pelorix_bindir}\")
  # One staging file per destination, so that installs into different
  # prefixes at the same time do not write each other's unit.
  string(MD5 pelorix_stage \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(pelorix_unit \"${PROJECT_BINARY_DIR}/install-unit/\${pelorix_stage}/pelorix.service\")
  configure_file(\"${pelorix_data_dir}/pelorix.service.in\" \"\${pelorix_unit}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/lib/systemd/user\"
    TYPE FILE FILES \"\${pelorix_unit}\")
")

# The capability CAP_LEASE for the installed program, and nothing more (see
# "What the writer guard sees" in README.md): set only by an install as
# root, with setcap found now. A staged install (DESTDIR, as CPack makes
# the Debian package) leaves it to the package's postinst, since a package
# cannot carry file capabilities.
install(CODE "
  set(pelorix_bindir \"${CMAKE_INSTALL_BINDIR}\")
  if(NOT IS_ABSOLUTE \"\${pelorix_bindir}\")
    set(pelorix_bindir \"\${CMAKE_INSTALL_PREFIX}/\${pelorix_bindir}\")
  endif()
  set(pelorix_program \"\${pelorix_bindir}/pelorix\")
  set(pelorix_how \"run: sudo setcap cap_lease+ep \${pelorix_program}\")
  execute_process(COMMAND id -u OUTPUT_VARIABLE pelorix_uid OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE pelorix_id_result)
  find_program(pelorix_setcap setcap PATHS /usr/sbin /sbin NO_CACHE)
  if(NOT \"\$ENV{DESTDIR}\" STREQUAL \"\")
    message(STATUS \"Staged install into DESTDIR: \${pelorix_program} gets CAP_LEASE from the package's postinst\")
  elseif(NOT pelorix_id_result EQUAL 0 OR NOT pelorix_uid STREQUAL \"0\")
    message(NOTICE \"Not installing as root: \${pelorix_program} runs without CAP_LEASE; \${pelorix_how}\")
  elseif(NOT pelorix_setcap)
    message(NOTICE \"setcap (libcap2-bin) not found: \${pelorix_program} runs without CAP_LEASE; install libcap2-bin and \${pelorix_how}\")
  else()
    execute_process(COMMAND \"\${pelorix_setcap}\" cap_lease+ep \"\${pelorix_program}\"
      RESULT_VARIABLE pelorix_setcap_result ERROR_VARIABLE pelorix_setcap_error
      ERROR_STRIP_TRAILING_WHITESPACE)
    if(pelorix_setcap_result EQUAL 0)
      message(STATUS \"Capability CAP_LEASE: \${pelorix_program}\")
    else()
      message(NOTICE \"setcap cap_lease+ep \${pelorix_program} failed (\${pelorix_setcap_error}): it runs without CAP_LEASE\")
    endif()
  endif()
")
