# Delay-loaded imports for system DLLs that the program needs only when the user
# acts (the file and folder pickers, the shell launch): the loader maps them on
# their first call instead of at start-up, which keeps the idle program's
# working set small.
#
# tovarun_delay_import_library(<dll> <function>:<argument bytes> ...)
# makes the import library target delay_<dll>. The argument bytes give the
# stdcall decoration that 32-bit callers link against.
function(tovarun_delay_import_library dll)
  set(def_file ${CMAKE_CURRENT_BINARY_DIR}/delay_${dll}.def)
  set(lib_file ${CMAKE_CURRENT_BINARY_DIR}/libdelay_${dll}.a)
  set(def_text "LIBRARY ${dll}.dll\nEXPORTS\n")
  foreach(entry IN LISTS ARGN)
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 name)
    list(GET parts 1 bytes)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      string(APPEND def_text "${name}@${bytes}\n")
    else()
      string(APPEND def_text "${name}\n")
    endif()
  endforeach()
  file(GENERATE OUTPUT ${def_file} CONTENT "${def_text}")
  # --kill-at: the DLL exports the plain names; callers keep the decorated ones.
  add_custom_command(
    OUTPUT ${lib_file}
    COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${def_file} --dllname ${dll}.dll
            --output-delaylib ${lib_file}
    DEPENDS ${def_file}
    COMMENT "Delay-load import library for ${dll}.dll")
  add_custom_target(delay_${dll}_lib DEPENDS ${lib_file})
  add_library(delay_${dll} STATIC IMPORTED GLOBAL)
  set_target_properties(delay_${dll} PROPERTIES IMPORTED_LOCATION ${lib_file})
  add_dependencies(delay_${dll} delay_${dll}_lib)
endfunction()
