#include "app/StatusCPP.h"

#include "app/ProcessWait.h"
#include "classlib/Application.h"

TStatus* Status = nullptr;

TStatus::TStatus(TComponent* Owner) : TForm(Owner) {
    LoadLayout("TSTATUS");
    Label1 = Find<TLabel>("Label1");
    Button1 = Find<TButton>("Button1");
    Button2 = Find<TButton>("Button2");
    AppIcon = Find<TImage>("AppIcon");
    BindHandlers({Handler("Button1Click", this, &TStatus::Button1Click),
                  Handler("Button2Click", this, &TStatus::Button2Click),
                  Handler("FormCreate", this, &TStatus::FormCreate)});
    DoCreate();
}

void TStatus::FormCreate(TObject*) {
    AppIcon->SetIconResource(Application->IconName());
}

void TStatus::SetProcess(HANDLE Process) {
    ProcessHandle = Process;
}

void TStatus::WaitForProcess() {
    Waiting = true;
    // The flag is looked at after each dispatch, so "Exit" ends the wait at
    // once. A program that is being closed from outside stops waiting too:
    // its queue is no longer served.
    while (Waiting && !Application->Terminated() &&
           WaitOnProcess(ProcessHandle) == TProcessWait::Running)
        Application->ProcessMessages();
    // Not the main form and no close handler: closing only hides it.
    Close();
}

void TStatus::Button1Click(TObject*) {
    // The started program goes on alone.
    Waiting = false;
}

void TStatus::Button2Click(TObject*) {
    // When it ends, the next wait sees it; when it cannot be ended, the wait goes on.
    TerminateProcess(ProcessHandle, 0);
}

LRESULT TStatus::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE)
        Button1Click(this);
    return TForm::WndProc(message, wParam, lParam);
}
