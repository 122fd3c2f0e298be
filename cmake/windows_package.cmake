# The Windows installer: build-windows/pelorix.msi, from data/windows/pelorix.wxs
# with wixl (msitools), made after pelorix.exe (the target pelorix_msi, part
# of the default build).
#
# Every version gets a product code of its own (a major upgrade replaces
# one product code with another), made from the version and a fixed
# namespace, so that one version always has the same one; the upgrade code
# in the .wxs never changes.

find_program(PELORIX_WIXL wixl REQUIRED)
set(PELORIX_PRODUCT_CODE_NAMESPACE 1D60803C-4046-4652-A06E-E92E2A2ECCF0)

# pelorix.exe at the top of the build folder, beside pelorix.msi.
set_target_properties(pelorix PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# What the compiled resources depend on (cmake/windows_resources.cmake).
set_property(SOURCE ${PELORIX_WINDOWS_RESOURCES} TARGET_DIRECTORY pelorix
  APPEND PROPERTY OBJECT_DEPENDS ${PELORIX_WINDOWS_RESOURCE_FILES})

# An installer of pelorix.exe as the given version, at output. wixl takes
# the files it packs by names relative to where it runs: they are copied
# into a folder of the installer's own first.
function(pelorix_windows_installer output version)
  string(UUID product_code NAMESPACE ${PELORIX_PRODUCT_CODE_NAMESPACE} NAME ${version} TYPE SHA1 UPPER)
  get_filename_component(stem ${output} NAME_WE)
  set(staging ${PROJECT_BINARY_DIR}/msi-files/${stem})
  set(wxs ${PROJECT_SOURCE_DIR}/data/windows/pelorix.wxs)
  file(MAKE_DIRECTORY ${staging})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:pelorix> ${staging}/pelorix.exe
    COMMAND ${CMAKE_COMMAND} -E copy ${PELORIX_ICON_FILE} ${staging}/pelorix.ico
    COMMAND ${PELORIX_WIXL} -a x64 -D Version=${version} -D ProductCode=${product_code}
            -D ProgramFile=pelorix.exe -D IconFile=pelorix.ico -o ${output} ${wxs}
    WORKING_DIRECTORY ${staging}
    DEPENDS pelorix ${wxs} ${PELORIX_ICON_FILE}
    COMMENT "Packing ${output}"
    VERBATIM)
endfunction()

pelorix_windows_installer(${PROJECT_BINARY_DIR}/pelorix.msi ${PROJECT_VERSION})
add_custom_target(pelorix_msi ALL DEPENDS ${PROJECT_BINARY_DIR}/pelorix.msi)
