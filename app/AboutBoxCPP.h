#pragma once
// The About window: the program's name, version and icon, a notice, and a
// button that opens the home page in the user's browser.
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

class TAboutBox : public TForm {
  public:
    explicit TAboutBox(TComponent* Owner);

    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TButton* Button1;
    TButton* Button2;
    TImage* AppIcon;

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void FormCreate(TObject* Sender);
};

// The About window while it is shown.
extern TAboutBox* AboutBox;
