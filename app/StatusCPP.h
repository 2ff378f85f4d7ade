#pragma once
// The waiting window: shown while Tovarun waits for a program that it started,
// with a way to stop waiting and one to end that program.
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

class TStatus : public TForm {
  public:
    explicit TStatus(TComponent* Owner);

    TLabel* Label1;
    TButton* Button1;
    TButton* Button2;
    TImage* AppIcon;

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void FormCreate(TObject* Sender);

    // The process to wait for; the window does not own the handle.
    void SetProcess(HANDLE Process);
    // Handles messages until the process ends, the wait fails or the user
    // stops waiting; the window is hidden when it returns.
    void WaitForProcess();

  protected:
    // The close box, Alt+F4 and the system menu's Close stop waiting as
    // "Exit Tovarun" does: hiding the window alone would leave the main
    // window disabled with no way out until the program ends.
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    HANDLE ProcessHandle = nullptr;
    bool Waiting = false;
};

// The waiting window while it exists, else null.
extern TStatus* Status;
