// Small forms for the class library's own tests, built from the layouts in
// TestForms.rc: handlers that throw, a handler that counts, and counters of
// OnCreate and OnDestroy that outlive the form.
#pragma once

#include "classlib/Buttons.h"
#include "classlib/ComCtrls.h"
#include "classlib/Exception.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/StdCtrls.h"

namespace testforms {

constexpr char kThrownMessage[] = "Edge handler failed";

struct LifeCounts {
    int created = 0;
    int destroyed = 0;
};

// Throw (default button), Count, Menu (opens a menu whose item throws) and a
// check box; no cancel button.
class TEdgeForm : public TForm {
  public:
    TEdgeForm(TComponent* owner, LifeCounts& counts);

    TButton* Throw;
    TButton* Count;
    TButton* MenuButton;
    TCheckBox* Check;
    TPopupMenu* Popup;
    int Counted = 0;

    void FormCreate(TObject*) { ++FCounts.created; }
    void FormDestroy(TObject*) { ++FCounts.destroyed; }
    void ThrowClick(TObject*) { throw Exception(kThrownMessage); }
    void CountClick(TObject*) { ++Counted; }
    void MenuButtonClick(TObject*);

  private:
    LifeCounts& FCounts;
};

// A dialog: Throw is the default button, Close the cancel button.
class TModalForm : public TForm {
  public:
    TModalForm(TComponent* owner, LifeCounts& counts);

    TButton* Throw;
    TButton* CloseButton;

    void FormCreate(TObject*) { ++FCounts.created; }
    void FormDestroy(TObject*) { ++FCounts.destroyed; }
    void ThrowClick(TObject*) { throw Exception(kThrownMessage); }
    void CloseClick(TObject*) { Close(); }

  private:
    LifeCounts& FCounts;
};

// A form whose constructor fails after its layout was read: its OnDestroy
// must not run, since its OnCreate never did.
class TBrokenForm : public TForm {
  public:
    TBrokenForm(TComponent* owner, LifeCounts& counts);

    void FormCreate(TObject*) { ++FCounts.created; }
    void FormDestroy(TObject*) { ++FCounts.destroyed; }
    void ThrowClick(TObject*) {}
    void CloseClick(TObject*) {}

  private:
    LifeCounts& FCounts;
};

// One control of each kind that the DPI moves, sizes or draws anew; the strip
// records where the mouse went down on it.
class TDpiForm : public TForm {
  public:
    explicit TDpiForm(TComponent* owner);

    TShape* Outline;
    TLabel* Strip;
    TLabel* Fitted;
    TComboBox* Combo;
    TCheckBox* Check;
    TButton* Push;
    int StripPresses = 0;
    POINT StripPressedAt{-1, -1};

    void StripMouseDown(TObject*, TMouseButton, TShiftState, int x, int y) {
        ++StripPresses;
        StripPressedAt = {x, y};
    }
};

// A control of each kind that screen readers see without a window, and a
// field named by its label; the picker counts its clicks.
class TAccessForm : public TForm {
  public:
    explicit TAccessForm(TComponent* owner);

    TComboBox* Field;
    TSpeedButton* Picker;
    int PickerClicks = 0;

    void PickerClick(TObject*) { ++PickerClicks; }
};

// A common control that keeps colours of its own: the hot-key field.
class TColourForm : public TForm {
  public:
    explicit TColourForm(TComponent* owner);

    THotKey* Key;
};

} // namespace testforms
