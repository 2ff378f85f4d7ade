/*
 * Builds the About window from a named layout and ties the layout's controls and events to the
 * form. One button closes the window, the other hands the home page's address to the shell with
 * this window as owner.
 */
#include "app/AboutBoxCPP.h"

#include "app/ShellStart.h"
#include "classlib/Application.h"

TAboutBox* AboutBox = nullptr;

namespace {

const char kHomePage[] = "https://tovarun.example.org/";

} // namespace

TAboutBox::TAboutBox(TComponent* Owner) : TForm(Owner) {
    LoadLayout("TABOUTBOX");
    Label1 = Find<TLabel>("Label1");
    Label2 = Find<TLabel>("Label2");
    Label3 = Find<TLabel>("Label3");
    Label4 = Find<TLabel>("Label4");
    Button1 = Find<TButton>("Button1");
    Button2 = Find<TButton>("Button2");
    AppIcon = Find<TImage>("AppIcon");
    BindHandlers({
        Handler("FormCreate", this, &TAboutBox::FormCreate),
        Handler("Button1Click", this, &TAboutBox::Button1Click),
        Handler("Button2Click", this, &TAboutBox::Button2Click),
    });
    // FormCreate goes through AppIcon, so the controls are looked up and the handlers bound before
    // creation is finished here.
    DoCreate();
}

void TAboutBox::FormCreate(TObject*) {
    AppIcon->SetIconResource(Application->IconName());
}

void TAboutBox::Button1Click(TObject*) {
    Close();
}

// The window stays open; a home page that cannot be opened (no browser, no
// handler for the address) is not reported.
void TAboutBox::Button2Click(TObject*) {
    TShellRequest request;
    request.Owner = Handle();
    request.File = kHomePage;
    request.ShowCommand = SW_SHOW;
    ShellStart(request);
}
