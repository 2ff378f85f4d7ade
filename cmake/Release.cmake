# The release: a zip of tovarun.exe and an empty Temp folder (console mode
# writes its batch files there), made by `cmake --build --preset win64
# --target package` as build/win64/tovarun-<version>-win64.zip. The win32
# preset makes tovarun-<version>-win32.zip the same way, for 32-bit Windows.
install(TARGETS tovarun RUNTIME DESTINATION .)
install(DIRECTORY DESTINATION Temp)

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(tovarun_platform win32)
else()
  set(tovarun_platform win64)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tovarun)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME tovarun-${PROJECT_VERSION}-${tovarun_platform})
# The two entries stand at the top of the zip: unzipped into a folder of the
# user's choice, the program and its Temp folder sit side by side.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
include(CPack)
