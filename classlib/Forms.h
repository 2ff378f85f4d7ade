#pragma once
// TForm: a top-level window whose controls come from a layout resource.
#include "classlib/Controls.h"
#include "classlib/Hints.h"

#include <vector>

class TButton;
class TPopupMenu;

enum TBorderStyle { bsNone, bsDialog };
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter };

constexpr int mrNone = 0, mrOk = 1, mrCancel = 2;

class TForm : public TWinControl {
  public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    TBorderStyle BorderStyle = bsDialog;
    TPosition Position = poDesigned;
    bool ShowHint = false;
    // The layout's client area at the form's DPI, in pixels.
    int ClientWidth() const { return ScaleToDpi(FClientWidth, FDpi); }
    int ClientHeight() const { return ScaleToDpi(FClientHeight, FDpi); }
    int ModalResult = mrNone;
    int Dpi() const override { return FDpi; }
    // The colours the form and its controls are drawn in: the mode is read
    // when the window is made and again whenever the user's settings or the
    // system's colours change; every paint of the form takes it from here.
    TColourMode ColourMode() const { return FColourMode; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

    // Shows the form without making it modal and brings it to the front.
    void Show();
    // Hides the form; closing the application's main form ends the application,
    // closing a modal form ends its modal loop.
    void Close();
    // Shows the form and handles messages until it is closed: every other
    // enabled window of the thread is disabled meanwhile, and exactly those are
    // enabled again, on every path. Returns ModalResult.
    int ShowModal();

    // Raises OnCreate, once. A form class calls it as the last step of its
    // constructor; CreateForm calls it too, for a form class that does not.
    void DoCreate();
    // Raises OnDestroy, once, and only for a form whose OnCreate ran: just
    // before the owner deletes the form, or from the destructor of a form
    // deleted directly. An error it raises is shown, never passed on. A form
    // class whose OnDestroy uses members of its own, and that may be deleted
    // directly, calls it from its own destructor, while those still exist.
    void BeforeDestruction() override;

    const std::vector<TControl*>& Controls() const { return FControls; }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // The windowed controls that Tab visits, in tab order.
    std::vector<TWinControl*> TabOrderList() const;
    TButton* DefaultButton() const;
    // The button that Escape presses; null when the form has none.
    TButton* CancelButton() const;
    // The windowed control that has (or holds) the keyboard focus; null if none.
    TWinControl* FocusedControl() const;
    // Shows the focused push button, else the default button, as the one that Enter presses.
    void UpdateDefaultButton();

    // The label that names a windowed control (whose focus control it is); null if none.
    const TControl* LabelOf(const TWinControl& control) const;
    // The controls without a window that screen readers see, in creation order.
    std::vector<TControl*> AccessibleElements() const;
    // Takes the control's default action once the message now handled is done:
    // a screen reader that asks for it must not wait for a modal window it opens.
    void PostDefaultAction(const TControl& control);

    // The form of a window or of one of its descendants; null if none.
    static TForm* FromWindow(HWND window);

    // Routes the messages of a popup menu to it while it is on the screen.
    class TMenuTracking {
      public:
        TMenuTracking(TForm& form, TPopupMenu& menu) : FForm(form) { FForm.FTrackingMenu = &menu; }
        TMenuTracking(const TMenuTracking&) = delete;
        TMenuTracking& operator=(const TMenuTracking&) = delete;
        ~TMenuTracking() { FForm.FTrackingMenu = nullptr; }

      private:
        TForm& FForm;
    };

    void ReadProperty(const TLayoutProperty& property) override;
    bool AssignEvent(const AnsiString& event, const TAnyEvent& handler) override;

  protected:
    // Makes the window and the components listed in the layout resource.
    void LoadLayout(const char* resourceName);
    // Hooks the handlers to the events that the layout names.
    void BindHandlers(const std::vector<TNamedHandler>& handlers);
    // The component of the layout with this name and kind; raises when there is none.
    template <class T> T* Find(const char* name) const {
        T* found = dynamic_cast<T*>(FindComponent(name));
        if (!found)
            MissingComponent(name);
        return found;
    }

    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    TCreateParams CreateParams() const override;
    // The system's colours or the user's settings have changed (the colour
    // mode already read anew): a form recolours what it keeps drawn. The
    // whole form is painted again afterwards.
    virtual void ColoursChanged() {}

  private:
    friend class TFormLayout;
    struct TPendingEvent {
        TComponent* Component;
        AnsiString Event;
        AnsiString Handler;
        int Line;
    };

    [[noreturn]] void MissingComponent(const char* name) const;
    class TModalScope;
    static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void CreateFormWindow();
    // The window's size for the layout's client area at `dpi`.
    SIZE WindowSizeAt(int dpi) const;
    // Lays the form out for the DPI of another monitor, in the window
    // rectangle that the system suggests.
    void ChangeDpi(int dpi, const RECT& suggested);
    void PlaceOnScreen();
    void Paint();
    void Activated(bool active);
    bool RouteMouse(UINT message, WPARAM wParam, LPARAM lParam);
    TGraphicControl* GraphicControlAt(POINT point) const;
    void SetHotControl(TGraphicControl* control);
    void TakeDefaultAction(WPARAM index);
    // Reads the colour mode anew; when it changed, the title bar and every
    // control take the new one. True when it changed.
    bool RefreshColourMode();
    // The title bar as the mode wants it (dark mode asks DWM for a dark one).
    void ShowTitleBarMode(bool wasDark);
    // WM_SYSCOLORCHANGE and WM_SETTINGCHANGE: the common controls hear of
    // the colours too (only top-level windows are told), and all is drawn anew.
    void SystemColoursChanged(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_CTLCOLOR*: the colours of a child window's face and text; 0 when the
    // system's own are wanted.
    LRESULT ControlColours(UINT message, HDC dc);

    int FClientWidth = 0;  // at 96 DPI
    int FClientHeight = 0; // at 96 DPI
    int FDpi = DesignDpi;  // of the window's monitor, once there is a window
    TColourMode FColourMode = TColourMode::Light;
    winsys::TGdiBrush FFieldBrush; // dark mode's fields and lists
    bool FShown = false;
    bool FModal = false;
    bool FCreated = false;            // OnCreate has run
    bool FDestroying = false;         // OnDestroy has run (or is running)
    std::vector<TControl*> FControls; // in creation order
    std::vector<TPendingEvent> FPendingEvents;
    TPopupMenu* FTrackingMenu = nullptr;
    TWinControl* FLastFocus = nullptr;
    TButton* FShownDefault = nullptr;
    TGraphicControl* FMouseControl = nullptr; // has the mouse captured
    TGraphicControl* FHotControl = nullptr;   // under the mouse
    THints FHints;
};
