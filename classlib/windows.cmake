# The window classes: forms, controls, menus, dialogs and the application object.
add_library(classlib STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Buttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Component.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExtCtrls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormGraphics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Forms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Graphics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Hints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImgList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Params.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StdCtrls.cpp)
include(${PROJECT_SOURCE_DIR}/cmake/DelayImports.cmake)
tovarun_delay_import_library(comdlg32 GetOpenFileNameA:4)
tovarun_delay_import_library(shell32 SHBrowseForFolderA:4 SHGetPathFromIDListA:8 ShellExecuteA:24)
tovarun_delay_import_library(ole32 CoInitialize:4 CoUninitialize:0 CoTaskMemFree:4)
# The delay-loaded ones come first, so the linker resolves those calls there
# and not in the ordinary import libraries.
target_link_libraries(classlib PUBLIC classlib_core
  delay_comdlg32 delay_shell32 delay_ole32 comctl32 msimg32 gdi32 user32 kernel32)
