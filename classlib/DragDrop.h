#pragma once
// Automatic drag and drop: a control in automatic drag mode is dragged from
// the moment the left button goes down on it until the button is released.
#include "classlib/Controls.h"

class TForm;

// Runs the drag of `source` on `form` until the left button is released
// (a drop), Escape is pressed, another button goes down or the mouse capture
// is taken away (a cancel). While the drag lasts, each control under the mouse
// is asked through its OnDragOver whether it takes the drop, and the cursor
// shows the answer; a disabled control is never asked and takes nothing. At
// the end the source's OnEndDrag runs once, with the accepting control under
// the mouse as its target, or with none. `pressedAt` is the point where the
// button went down, in the form's client coordinates.
void DragControl(TForm& form, TGraphicControl& source, POINT pressedAt);
