#pragma once
// Controls: the visual components of a form. Graphic controls are drawn by
// their form; windowed controls are real child windows.
#include "classlib/Component.h"
#include "classlib/Dpi.h"
#include "classlib/Graphics.h"

#include <memory>

class TForm;

enum TAlign { alNone, alClient };
enum TDragMode { dmManual, dmAutomatic };

class TControl : public TComponent {
  public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TForm* Parent() const { return FParent; }
    void SetParent(TForm* parent);

    // The DPI the control is laid out and drawn at: that of the monitor its
    // form's window is on; 96 before the form has a window. Pictures are
    // chosen for it when painting.
    virtual int Dpi() const;
    // The colour mode the control is drawn in: its form's (light before it
    // has one).
    TColourMode ColourMode() const;

    int Left() const { return FBounds.left; }
    int Top() const { return FBounds.top; }
    int Width() const { return FBounds.right - FBounds.left; }
    int Height() const { return FBounds.bottom - FBounds.top; }
    RECT BoundsRect() const { return FBounds; }
    // In pixels at the control's DPI.
    virtual void SetBounds(int left, int top, int width, int height);
    // In pixels at 96 DPI, as a layout gives them: the control stands at
    // their place scaled to its DPI, now and after every change of DPI.
    void SetDesignBounds(const TDpiBounds& bounds96);

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool enabled);

    AnsiString Caption() const { return GetText(); }
    void SetCaption(const AnsiString& text) { SetText(text); }
    virtual AnsiString GetText() const { return FText; }
    virtual void SetText(const AnsiString& text);

    AnsiString Hint;
    TAlign Align = alNone;
    TDragMode DragMode = dmManual;
    TColor Color = clBtnFace;

    // The font to draw with: the control's own, or the form's.
    const TFont& Font() const;
    bool HasOwnFont() const { return FOwnFont != nullptr; }

    // The access key of the caption ('&' before a letter), upper case; 0 if none.
    char AccessKey() const;

    // What a screen reader is told of the control: its name and role
    // (ROLE_SYSTEM_*; 0 keeps it from screen readers). The layout may give
    // both ("accessiblename", "accessiblerole"); else each kind of control
    // says its own.
    AnsiString AccessibleName() const;
    LONG AccessibleRole() const;
    // The action that a screen reader can take on the control ("" for none),
    // and taking it.
    virtual AnsiString AccessibleDefaultAction() const { return AnsiString(); }
    virtual void DoAccessibleDefaultAction() {}

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;

    virtual void Click();
    virtual void Invalidate();
    // The form has moved to a monitor of another DPI: the control takes its
    // place, size and font for the new DPI.
    virtual void DpiChanged();

    void ReadProperty(const TLayoutProperty& property) override;
    bool AssignEvent(const AnsiString& event, const TAnyEvent& handler) override;

  protected:
    TFont& OwnFont();
    // The kind's own name for screen readers: the caption without its
    // access-key mark.
    virtual AnsiString KindAccessibleName() const;
    virtual LONG KindAccessibleRole() const { return 0; }

  private:
    TForm* FParent = nullptr;
    AnsiString FAccessibleName;
    LONG FAccessibleRole = -1; // -1: the kind's own
    RECT FBounds{};
    TDpiBounds FDesignBounds{}; // FBounds at 96 DPI
    bool FVisible = true;
    bool FEnabled = true;
    AnsiString FText;
    std::unique_ptr<TFont> FOwnFont;
};

// A control without a window: its form paints it and hands it the mouse.
class TGraphicControl : public TControl {
  public:
    using TControl::TControl;

    virtual void Paint(TCanvas& canvas) = 0;
    // Mouse positions are relative to the control's top-left corner.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState, int, int) {}
    virtual void MouseUp(TMouseButton, TShiftState, int, int) {}
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    // The form lost the mouse capture that this control had.
    virtual void CaptureLost() {}
};

// A control over a real child window of one of the system's window classes.
class TWinControl : public TControl {
  public:
    using TControl::TControl;

    HWND Handle() const { return FHandle.Get(); }
    int TabOrder = -1;
    bool TabStop = true;

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void DpiChanged() override;
    AnsiString GetText() const override;
    void SetText(const AnsiString& text) override;

    bool Focused() const;
    bool CanFocus() const;
    void SetFocus();
    // True when the focus window is this control's window or one inside it.
    bool ContainsWindow(HWND window) const;

    // A notification (WM_COMMAND code) from the control's window.
    virtual void Notify(WORD) {}
    // What the control wants of the keyboard, as DLGC_* bits: its window (or
    // the window inside it that has the focus) is asked with WM_GETDLGCODE, as
    // the system's dialogs ask. `message` is the key message being routed, or
    // null.
    virtual UINT DialogCode(const MSG* message) const;

    void ReadProperty(const TLayoutProperty& property) override;
    void Loaded() override;

    // The form's colour mode, when the window is made and whenever it
    // changes: the control takes the themes its kind has in that mode.
    void UseColourMode(TColourMode mode);

  protected:
    // Each kind gives its windows their themes for `mode` (ThemeWindow);
    // `wasDark`: they have dark mode's themes now.
    virtual void ApplyTheme(TColourMode, bool /*wasDark*/) {}
    // Gives `window` (the control's own or one inside it) the theme of
    // `kind` in `mode`. A window never given a theme (`wasThemed` false)
    // is left as the system draws it.
    static void ThemeWindow(HWND window, TControlKind kind, TColourMode mode, bool wasThemed);
    // The caption of the label that names the control (its focus control),
    // else the control's own caption.
    AnsiString KindAccessibleName() const override;
    struct TCreateParams {
        const char* ClassName;
        DWORD Style;
        DWORD ExStyle;
    };
    virtual TCreateParams CreateParams() const = 0;
    // The window height to create with (a combo box adds its list).
    virtual int CreateHeight() const { return Height(); }
    // The window has just been made (a form's at its own size and DPI).
    virtual void HandleCreated() {}
    void CreateHandle();
    // A form makes its own top-level window and hands it over here.
    void AdoptHandle(HWND window) { FHandle.Reset(window); }
    // The window was destroyed by the system: only the handle is dropped.
    void ForgetHandle() { FHandle.Release(); }
    void DestroyHandle() { FHandle.Reset(); }

  private:
    winsys::TWindowHandle FHandle;
    bool FDarkThemes = false; // its windows have dark mode's themes
};
