#pragma once
// The window that gives the program's Start menu and Desktop shortcuts the
// key that opens the program from anywhere.
#include "classlib/ComCtrls.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

class TShortcutKey : public TForm {
  public:
    explicit TShortcutKey(TComponent* Owner);

    TImage* AppIcon;
    TLabel* Label1;
    THotKey* HotKey1;
    TLabel* Label2;
    TButton* Button1;
    TButton* Button2;

    // Shows the key of the shortcuts as they are now.
    void FormCreate(TObject* Sender);
    // Writes the key into the shortcuts, then closes.
    void Button1Click(TObject* Sender);
    // Closes, changing nothing.
    void Button2Click(TObject* Sender);
};

// The Shortcut Key window while it is shown.
extern TShortcutKey* ShortcutKey;
