# Shared by both MinGW toolchain files; TOVARUN_MINGW_TRIPLE names the target.
# Prefer the posix thread model when it is installed (GoogleTest wants it).
foreach(lang C CXX)
  if(lang STREQUAL C)
    set(driver gcc)
  else()
    set(driver g++)
  endif()
  find_program(TOVARUN_${lang}_POSIX ${TOVARUN_MINGW_TRIPLE}-${driver}-posix)
  if(TOVARUN_${lang}_POSIX)
    set(CMAKE_${lang}_COMPILER ${TOVARUN_${lang}_POSIX})
  else()
    set(CMAKE_${lang}_COMPILER ${TOVARUN_MINGW_TRIPLE}-${driver})
  endif()
endforeach()
set(CMAKE_RC_COMPILER ${TOVARUN_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TOVARUN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Windows programs run here through Wine, each build folder with its own prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec)
