# For 32-bit Windows only: on 64-bit Windows a 32-bit program sees System32
# redirected to SysWOW64 and cannot start the system's 64-bit-only programs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(TOVARUN_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
