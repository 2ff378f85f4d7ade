# Makes the release zip into WORK_DIR (apart from the build's own package)
# and checks what a user unzips: tovarun.exe, built for this platform and the
# very file that the build made, and an empty Temp folder beside it, both at
# the top of the zip.
#
# cmake -DCPACK=... -DCPACK_CONFIG=... -DWORK_DIR=... -DZIP_NAME=...
#       -DBUILT_EXE=... -DMACHINE=<PE machine, 4 hex digits> -P CheckZip.cmake

function(fail what)
  message(FATAL_ERROR "release zip: ${what}")
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(
  COMMAND "${CPACK}" --config "${CPACK_CONFIG}" -B "${WORK_DIR}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  fail("cpack failed (${status}):\n${output}")
endif()

file(GLOB zips RELATIVE "${WORK_DIR}" "${WORK_DIR}/*.zip")
if(NOT zips STREQUAL ZIP_NAME)
  fail("expected the one zip ${ZIP_NAME}, cpack made: ${zips}")
endif()
set(zip "${WORK_DIR}/${ZIP_NAME}")

# The entries as the zip lists them: the program and its folder, nothing else.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar tf "${zip}"
  RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  fail("cannot list ${zip}: ${errors}")
endif()
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")
list(SORT entries)
set(expected "Temp/;tovarun.exe")
if(NOT entries STREQUAL expected)
  fail("entries are [${entries}], expected [${expected}]")
endif()

set(unpacked "${WORK_DIR}/unpacked")
file(ARCHIVE_EXTRACT INPUT "${zip}" DESTINATION "${unpacked}")
if(NOT IS_DIRECTORY "${unpacked}/Temp")
  fail("Temp is not a folder")
endif()
file(GLOB temp_content "${unpacked}/Temp/*")
if(temp_content)
  fail("Temp is not empty: ${temp_content}")
endif()

set(exe "${unpacked}/tovarun.exe")
file(SHA256 "${exe}" zipped_hash)
file(SHA256 "${BUILT_EXE}" built_hash)
if(NOT zipped_hash STREQUAL built_hash)
  fail("tovarun.exe in the zip is not the one the build made (${BUILT_EXE})")
endif()

# The PE header's machine field: the zip's name promises the platform.
file(READ "${exe}" mz LIMIT 2 HEX)
if(NOT mz STREQUAL "4d5a") # "MZ"
  fail("tovarun.exe is not a Windows program")
endif()
file(READ "${exe}" pe_offset_hex OFFSET 60 LIMIT 4 HEX)
string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" pe_offset_hex "${pe_offset_hex}")
math(EXPR pe_offset "0x${pe_offset_hex} + 4")
file(READ "${exe}" machine_hex OFFSET ${pe_offset} LIMIT 2 HEX)
string(REGEX REPLACE "(..)(..)" "\\2\\1" machine_hex "${machine_hex}")
if(NOT machine_hex STREQUAL MACHINE)
  fail("tovarun.exe is built for machine ${machine_hex}, expected ${MACHINE}")
endif()

message(STATUS "${ZIP_NAME}: tovarun.exe (machine ${machine_hex}) and an empty Temp/")
