# The window classes: forms, controls, menus, dialogs, the registry and the application object.
add_library(classlib STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AccessibleBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccessibleChildView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccessibleElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccessibleNavigation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccessibleObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArtBitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Buttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColourMode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComCtrls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Component.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DragDrop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExtCtrls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormColours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormGraphics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Forms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Graphics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Hints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HighContrast.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImgList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Params.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecolouredPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StdCtrls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SuggestionList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SuggestionListPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SuggestionRowPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SuggestionListAccessible.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysUtils.cpp)
# comdlg32, shell32, ole32, oleacc and oleaut32 are not linked (uuid is only the interfaces' ids): winsys' DelayLoad loads
# them when first needed, and a direct call to them would not link by mistake.
target_link_libraries(classlib PUBLIC classlib_core winsys
  comctl32 gdi32 user32 advapi32 kernel32 uuid)
