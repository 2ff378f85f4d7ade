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
  ${CMAKE_CURRENT_LIST_DIR}/LayoutReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Params.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StdCtrls.cpp)
target_link_libraries(classlib PUBLIC classlib_core
  comctl32 comdlg32 shell32 ole32 msimg32 gdi32 user32 kernel32)
# The release is small rather than fast: nothing here is on a hot path.
target_compile_options(classlib PRIVATE $<$<CONFIG:Release>:-Os>)
