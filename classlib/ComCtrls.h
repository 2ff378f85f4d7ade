#pragma once
// Controls of the common-controls library: the hot-key field.
#include "classlib/Controls.h"

// The system's hot-key field: shows a key combination and takes the one that
// the user presses. Its value is the field's own: the virtual key in the low
// byte, HOTKEYF_* modifier flags in the high byte, 0 for none.
class THotKey : public TWinControl {
  public:
    using TWinControl::TWinControl;

    WORD HotKey() const;
    void SetHotKey(WORD value);
    // Combinations of the HKCOMB_* kinds in `invalid` (a key alone, Shift and
    // a key, ...) are taken with the HOTKEYF_* modifiers `replacement` instead.
    void SetRules(WORD invalid, WORD replacement);

    // Alt with a letter is a combination for the field, not an access key,
    // while the field has the focus.
    UINT DialogCode(const MSG* message) const override;

    ~THotKey() override;

  protected:
    TCreateParams CreateParams() const override;
    void HandleCreated() override;
    LONG KindAccessibleRole() const override;
    // The field draws its keys in the system's colours whatever its window
    // asks: in dark mode it is painted through a subclass that shows them
    // in dark mode's.
    void ApplyTheme(TColourMode mode, bool wasDark) override;

  private:
    static LRESULT CALLBACK DarkPaintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR self);
    // False when nothing was painted (see PaintRecoloured).
    bool PaintDark(HWND window);

    // The value and rules until the window exists.
    WORD FHotKey = 0;
    WORD FInvalid = 0;
    WORD FReplacement = 0;
};
