/*
 * Builds each test form in a fixed order: the layout is loaded, its controls are looked up by
 * name, handlers are bound where the form has them, and DoCreate comes last. The lookups need the
 * loaded layout, and OnCreate can reach its handler only once that is bound. The pointers a
 * constructor fills are what the tests use to reach the controls.
 */
#include "TestForms.h"

namespace testforms {

TEdgeForm::TEdgeForm(TComponent* owner, LifeCounts& counts) : TForm(owner), FCounts(counts) {
    LoadLayout("EDGEFORM");
    Throw = Find<TButton>("Throw");
    Count = Find<TButton>("Count");
    MenuButton = Find<TButton>("MenuButton");
    Check = Find<TCheckBox>("Check");
    Popup = Find<TPopupMenu>("Popup");
    // Each entry ties a handler's name to a method of this very object, so a renamed method can
    // keep its name in the layout.
    BindHandlers({
        Handler("FormCreate", this, &TEdgeForm::FormCreate),
        Handler("FormDestroy", this, &TEdgeForm::FormDestroy),
        Handler("ThrowClick", this, &TEdgeForm::ThrowClick),
        Handler("CountClick", this, &TEdgeForm::CountClick),
        Handler("MenuButtonClick", this, &TEdgeForm::MenuButtonClick),
    });
    DoCreate();
}

void TEdgeForm::MenuButtonClick(TObject*) {
    // The rectangle is in screen coordinates, so the menu opens with its corner at the button's
    // lower left.
    RECT button{};
    GetWindowRect(MenuButton->Handle(), &button);
    Popup->Popup(button.left, button.bottom);
}

TModalForm::TModalForm(TComponent* owner, LifeCounts& counts) : TForm(owner), FCounts(counts) {
    LoadLayout("MODALFORM");
    Throw = Find<TButton>("Throw");
    CloseButton = Find<TButton>("Close");
    BindHandlers({
        Handler("FormCreate", this, &TModalForm::FormCreate),
        Handler("FormDestroy", this, &TModalForm::FormDestroy),
        Handler("ThrowClick", this, &TModalForm::ThrowClick),
        Handler("CloseClick", this, &TModalForm::CloseClick),
    });
    DoCreate();
}

TBrokenForm::TBrokenForm(TComponent* owner, LifeCounts& counts) : TForm(owner), FCounts(counts) {
    LoadLayout("MODALFORM");
    // Bound before the failing lookup, so a wrong call of OnDestroy would reach FormDestroy and be
    // counted.
    BindHandlers({
        Handler("FormCreate", this, &TBrokenForm::FormCreate),
        Handler("FormDestroy", this, &TBrokenForm::FormDestroy),
        Handler("ThrowClick", this, &TBrokenForm::ThrowClick),
        Handler("CloseClick", this, &TBrokenForm::CloseClick),
    });
    Find<TButton>("NoSuchButton"); // raises: the layout has none
    // Not reached, so created stays 0. The exception leaves the constructor, and C++ then destroys
    // the TForm base without running a destructor of TBrokenForm.
    DoCreate();
}

TDpiForm::TDpiForm(TComponent* owner) : TForm(owner) {
    LoadLayout("DPIFORM");
    Outline = Find<TShape>("Outline");
    Strip = Find<TLabel>("Strip");
    Fitted = Find<TLabel>("Fitted");
    Combo = Find<TComboBox>("Combo");
    Check = Find<TCheckBox>("Check");
    Push = Find<TButton>("Push");
    BindHandlers({Handler("StripMouseDown", this, &TDpiForm::StripMouseDown)});
    DoCreate();
}

TAccessForm::TAccessForm(TComponent* owner) : TForm(owner) {
    LoadLayout("ACCESSFORM");
    Field = Find<TComboBox>("Field");
    Picker = Find<TSpeedButton>("Picker");
    BindHandlers({Handler("PickerClick", this, &TAccessForm::PickerClick)});
    DoCreate();
}

TColourForm::TColourForm(TComponent* owner) : TForm(owner) {
    LoadLayout("COLOURFORM");
    Key = Find<THotKey>("Key");
    DoCreate();
}

} // namespace testforms
