# The Windows edition's tests: cross-built with MinGW-w64 and run under
# Wine, each test program as one CTest test (Wine starts slowly, so one
# start per program, not per case). The programs run in a Wine prefix of
# the build folder's own (wine-prefix/), made once by the fixture test
# WinePrefix.Ready or by whichever program runs first.
#   tests_core     tests/core/*.cpp: the portable core on this system
#   tests_windows  tests/windows/*.cpp: the platform layer on real files
#   tests_win32    tests/win32/*.cpp: the Win32 front end, on an X server
#                  of its own when there is no DISPLAY

set(PELORIX_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian: googletest)")
set(PELORIX_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
# Debian's wine64 package puts the 64-bit loader outside the PATH.
find_program(PELORIX_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(PELORIX_WINE NAMES wine64 wine REQUIRED)
find_program(PELORIX_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(PELORIX_WINESERVER NAMES wineserver REQUIRED)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/wine-run.sh.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Every test program of this folder runs through it.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)

# GoogleTest from its sources, with this build's compiler; third-party
# code, so its warnings are not this project's.
add_library(pelorix_gtest STATIC
  ${PELORIX_GOOGLETEST_SOURCE}/googletest/src/gtest-all.cc
  ${PELORIX_GOOGLETEST_SOURCE}/googlemock/src/gmock-all.cc)
target_include_directories(pelorix_gtest SYSTEM PUBLIC
  ${PELORIX_GOOGLETEST_SOURCE}/googletest/include
  ${PELORIX_GOOGLETEST_SOURCE}/googlemock/include)
target_include_directories(pelorix_gtest PRIVATE
  ${PELORIX_GOOGLETEST_SOURCE}/googletest
  ${PELORIX_GOOGLETEST_SOURCE}/googlemock)
# Little optimizing: it only runs the tests, and -O3 triples its build.
target_compile_options(pelorix_gtest PRIVATE -w -O1)
add_library(pelorix_gtest_main STATIC ${PELORIX_GOOGLETEST_SOURCE}/googletest/src/gtest_main.cc)
target_link_libraries(pelorix_gtest_main PUBLIC pelorix_gtest)
target_compile_options(pelorix_gtest_main PRIVATE -w -O1)

add_test(NAME WinePrefix.Ready COMMAND ${PROJECT_BINARY_DIR}/wine-run --prepare)
set_tests_properties(WinePrefix.Ready PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)

# One test program, registered as a single test. USES_SETTINGS: it writes
# the program's own settings key in the prefix's registry, which the
# installer's test reads too: they take turns. IN_BATCHES: its sources
# compile in batches, which parse the GoogleTest headers once per batch (as
# the Linux edition's tests do).
function(pelorix_wine_test_program name)
  cmake_parse_arguments(PROGRAM "NEEDS_DISPLAY;USES_SETTINGS;IN_BATCHES" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${PROGRAM_SOURCES})
  if(PROGRAM_IN_BATCHES)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # A fixture in an anonymous namespace of an included source is no
    # fault: each batch is one translation unit of the test program.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${PROGRAM_LINKS} pelorix_gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_prefix TIMEOUT 300)
  if(PROGRAM_NEEDS_DISPLAY)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT PELORIX_WINE_DISPLAY=1)
  endif()
  if(PROGRAM_USES_SETTINGS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wine_settings)
  endif()
endfunction()

file(GLOB core_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/core/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/core/*.h)
pelorix_wine_test_program(tests_core IN_BATCHES SOURCES ${core_test_sources} LINKS pelorix_core pelorix_platform)

# A second process that holds a file open for writing, for the writer checks.
add_executable(pelorix_write_holder ${CMAKE_CURRENT_SOURCE_DIR}/windows/tools/write_holder.cpp)
target_link_options(pelorix_write_holder PRIVATE -municode)
file(GLOB windows_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.h)
pelorix_wine_test_program(tests_windows USES_SETTINGS IN_BATCHES SOURCES ${windows_test_sources} LINKS pelorix_platform version)
add_dependencies(tests_windows pelorix_write_holder)
target_compile_definitions(tests_windows PRIVATE
  PELORIX_TEST_VERSION="${PROJECT_VERSION}" PELORIX_TEST_VERSION_MAJOR=${PROJECT_VERSION_MAJOR})
add_dependencies(tests_windows pelorix)

# The committed icon is still made of the PNG icons (data/windows/make_icon.py).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME WindowsIcon.MadeOfThePngIcons
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/data/windows/make_icon.py --check)
endif()

# The installer: installed, upgraded by newer ones, uninstalled, under Wine.
set(newer_installers)
foreach(step 1 2)
  math(EXPR patch "${PELORIX_VERSION_PATCH} + ${step}")
  set(installer ${PROJECT_BINARY_DIR}/tests/pelorix-newer-${step}.msi)
  pelorix_windows_installer(${installer} ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${patch})
  list(APPEND newer_installers ${installer})
endforeach()
add_custom_target(pelorix_newer_msi ALL DEPENDS ${newer_installers})
add_test(NAME WindowsPackage.InstallUpgradeUninstall
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/package_test.sh ${PROJECT_BINARY_DIR}/wine-run
          ${PELORIX_WINE_PREFIX} ${PROJECT_BINARY_DIR}/pelorix.msi ${newer_installers}
          ${CMAKE_OBJDUMP})
set_tests_properties(WindowsPackage.InstallUpgradeUninstall PROPERTIES
  FIXTURES_REQUIRED wine_prefix RESOURCE_LOCK wine_settings TIMEOUT 300)

file(GLOB win32_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/win32/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/win32/*.h)
pelorix_wine_test_program(tests_win32 NEEDS_DISPLAY USES_SETTINGS SOURCES ${win32_test_sources} LINKS pelorix_app)
# Installing and removing the package leaves the prefix's desktop in a
# state in which the window tests' first windows come up misplaced: the
# package test comes after them.
set_tests_properties(WindowsPackage.InstallUpgradeUninstall PROPERTIES DEPENDS tests_win32)
# Its end-to-end tests run pelorix.exe.
add_dependencies(tests_win32 pelorix)

# The portable core builds from the standard library alone (no Wine needed).
get_target_property(core_sources pelorix_core SOURCES)
set(core_relative_sources)
foreach(source ${core_sources})
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
  list(APPEND core_relative_sources ${relative})
endforeach()
add_test(NAME PortableCore.IncludesOnlyTheStandardLibrary
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} "-DSOURCES=${core_relative_sources}"
          -P ${PROJECT_SOURCE_DIR}/cmake/check_portable_includes.cmake)
