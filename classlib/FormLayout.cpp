// Building a form from its layout resource.
#include "classlib/Forms.h"

#include "classlib/Buttons.h"
#include "classlib/ComCtrls.h"
#include "classlib/Dialogs.h"
#include "classlib/Exception.h"
#include "classlib/ExtCtrls.h"
#include "classlib/ImgList.h"
#include "classlib/LayoutReader.h"
#include "classlib/Menus.h"
#include "classlib/Resources.h"
#include "classlib/StdCtrls.h"

#include <algorithm>

// Makes the components that a layout lists and applies their settings.
class TFormLayout {
  public:
    explicit TFormLayout(TForm& form) : FForm(form) {}

    // The order is fixed: the form's properties come first because CreateFormWindow needs the
    // client size and border style, and the window must exist before the controls, which are made
    // at its DPI. The other blocks are taken in layout order, so a block can refer only to
    // components listed before it.
    void Load(const std::vector<TLayoutBlock>& blocks) {
        if (blocks.empty() || blocks[0].Kind != "form")
            LayoutError(1, "the layout starts with the form's own block");
        FForm.Name = blocks[0].Name;
        Apply(FForm, blocks[0]);
        FForm.CreateFormWindow();
        for (size_t i = 1; i < blocks.size(); ++i) {
            const TLayoutBlock& block = blocks[i];
            // Checked before Create, so that a repeated name makes no second component; menu items
            // find their parent by this name.
            if (FForm.FindComponent(block.Name))
                LayoutError(block.Line, "the name " + block.Name + " is used twice");
            TComponent* component = Create(block);
            component->Name = block.Name;
            Apply(*component, block);
        }
        // Done last, so it overrides any bounds read from the layout. ChangeDpi repeats it when
        // the DPI changes.
        for (TControl* control : FForm.Controls())
            if (control->Align == alClient)
                control->SetBounds(0, 0, FForm.ClientWidth(), FForm.ClientHeight());
    }

  private:
    void Apply(TComponent& component, const TLayoutBlock& block) {
        for (const TLayoutProperty& property : block.Properties) {
            // The handlers are not known yet, so the event is only noted, with its line for error
            // messages, until BindHandlers resolves it.
            if (property.Key == "event")
                FForm.FPendingEvents.push_back(
                    {&component, property.Text(0), property.Text(1), property.Line});
            else
                component.ReadProperty(property);
        }
        // Runs once all properties of this block are read; for the form itself that is still
        // before its window exists.
        component.Loaded();
    }

    // The form becomes both owner and parent. The dialogs, image lists and menus made in Create
    // get only an owner.
    template <class Control> TComponent* Control_() {
        auto* control = new Control(&FForm);
        control->SetParent(&FForm);
        return control;
    }

    TComponent* Create(const TLayoutBlock& block) {
        const AnsiString& kind = block.Kind;
        if (kind == "shape")
            return Control_<TShape>();
        if (kind == "label")
            return Control_<TLabel>();
        if (kind == "paintbox")
            return Control_<TPaintBox>();
        if (kind == "speedbutton")
            return Control_<TSpeedButton>();
        if (kind == "image")
            return Control_<TImage>();
        if (kind == "button")
            return Control_<TButton>();
        if (kind == "checkbox")
            return Control_<TCheckBox>();
        if (kind == "combobox")
            return Control_<TComboBox>();
        if (kind == "hotkey")
            return Control_<THotKey>();
        if (kind == "opendialog")
            return new TOpenDialog(&FForm);
        if (kind == "imagelist")
            return new TImageList(&FForm);
        if (kind == "popupmenu")
            return new TPopupMenu(&FForm);
        if (kind == "menuitem")
            return CreateMenuItem(block);
        // Create has no return after this, so LayoutError must not come back.
        LayoutError(block.Line, "unknown kind of component \"" + kind + "\"");
    }

    TComponent* CreateMenuItem(const TLayoutBlock& block) {
        TComponent* parent = FForm.FindComponent(block.Parent);
        // The casts of a null parent give null too, so an unknown name and a parent of the wrong
        // kind end in the same error.
        auto* menu = dynamic_cast<TPopupMenu*>(parent);
        auto* parentItem = dynamic_cast<TMenuItem*>(parent);
        if (!menu && !parentItem)
            LayoutError(block.Line,
                        "a menu item stands \"in\" a menu or a menu item named before it");
        // Owned by the form even when nested, so that FindComponent on the form can find it as the
        // parent of deeper items.
        auto* item = new TMenuItem(&FForm);
        if (menu)
            menu->Add(item);
        else
            parentItem->Add(item);
        return item;
    }

    TForm& FForm;
};

// Leaves the layout's events pending in the form; BindHandlers has to follow before they can fire.
void TForm::LoadLayout(const char* resourceName) {
    TFormLayout(*this).Load(ReadLayout(LoadResourceText(resourceName, RT_RCDATA)));
}

void TForm::BindHandlers(const std::vector<TNamedHandler>& handlers) {
    for (const TPendingEvent& pending : FPendingEvents) {
        // With two handlers of the same name the first wins, and one handler may serve several
        // events.
        const auto handler =
            std::find_if(handlers.begin(), handlers.end(),
                         [&](const TNamedHandler& h) { return h.Name == pending.Handler; });
        if (handler == handlers.end())
            LayoutError(pending.Line, Name + " has no handler " + pending.Handler);
        // False means that the component refuses the pair. For OnCreate, for example, TForm takes
        // the handler's Notify member and returns false if that is empty.
        if (!pending.Component->AssignEvent(pending.Event, handler->Event))
            LayoutError(pending.Line, pending.Handler + " does not fit the event " + pending.Event +
                                          " of " + pending.Component->Name);
    }
    // Reached only when every event was bound; a later call then finds nothing left to bind.
    FPendingEvents.clear();
}
