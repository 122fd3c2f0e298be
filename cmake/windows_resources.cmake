# The resources of pelorix.exe (data/windows/pelorix.rc: icon, manifest,
# version from PROJECT_VERSION), for the front end's add_executable:
#   add_executable(pelorix WIN32 ... ${PELORIX_WINDOWS_RESOURCES})
# The icon data/windows/pelorix.ico is made from the PNG icons by
# data/windows/make_icon.py and kept in the tree; a test checks that it
# still matches them.
enable_language(RC)
set(PELORIX_VERSION_PATCH ${PROJECT_VERSION_PATCH})
if(NOT PELORIX_VERSION_PATCH)
  set(PELORIX_VERSION_PATCH 0)
endif()
set(PELORIX_ICON_FILE ${PROJECT_SOURCE_DIR}/data/windows/pelorix.ico)
set(PELORIX_MANIFEST_FILE ${PROJECT_SOURCE_DIR}/data/windows/pelorix.manifest)
set(PELORIX_WINDOWS_RESOURCES ${PROJECT_BINARY_DIR}/windows-resources/pelorix_resources.rc)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/pelorix_resources.rc.in ${PELORIX_WINDOWS_RESOURCES} @ONLY)
# What the script includes and names, on which the compiled resources
# depend (windres tells no dependencies): set on pelorix's own directory
# once the front end made it (see cmake/windows_package.cmake).
set(PELORIX_WINDOWS_RESOURCE_FILES
  ${PROJECT_SOURCE_DIR}/data/windows/pelorix.rc ${PELORIX_ICON_FILE} ${PELORIX_MANIFEST_FILE})
