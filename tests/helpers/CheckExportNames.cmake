cmake_minimum_required(VERSION 3.21)
# Fails the build when a DLL does not export every name in EXPORTS exactly as
# written. A 32-bit __stdcall function is exported as "Name@bytes" unless the
# link drops the decoration, and GetProcAddress("Name") then finds nothing.
# Run with -DOBJDUMP=<objdump> -DDLL=<dll> -DEXPORTS=<name;name...>.
execute_process(COMMAND "${OBJDUMP}" -p "${DLL}" OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the export table of ${DLL}")
endif()
# The name table comes last and lists one export a line: "\t[   0] Name".
string(FIND "${table}" "[Ordinal/Name Pointer] Table" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${DLL} exports nothing by name")
endif()
string(SUBSTRING "${table}" ${start} -1 table)
string(REGEX MATCHALL "\n\t\\[ *[0-9]+\\] [^\n]+" rows "${table}")
set(names)
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\n\t\\[ *[0-9]+\\] " "" name "${row}")
  list(APPEND names "${name}")
endforeach()
foreach(expected IN LISTS EXPORTS)
  if(NOT expected IN_LIST names)
    message(FATAL_ERROR "${DLL} does not export \"${expected}\"; it exports: ${names}")
  endif()
endforeach()
