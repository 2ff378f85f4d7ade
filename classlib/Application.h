#pragma once
// The application object: owns the forms and runs the message loop.
#include "classlib/Component.h"
#include "classlib/Exception.h"

#include <windows.h>

class TForm;

class TApplication : public TComponent {
  public:
    TApplication();
    ~TApplication() override;

    // Prepares the common controls and loads the program icon.
    void Initialize();
    AnsiString Title;
    HICON Icon() const { return FIcon; }
    // The program's icon resource, which Icon() is loaded from.
    static const char* IconName() { return "MAINICON"; }
    // The full path of the running executable; usable before the object is
    // made. Empty when the system cannot give it whole in the process code
    // page (the program then refuses to start).
    static AnsiString ExeName();

    // Makes a form owned by the application and stores it in reference; the
    // first form so made is the main form. Its OnCreate runs after its constructor.
    template <class Form> void CreateForm(Form*& reference) {
        auto* form = new Form(this);
        reference = form;
        if (!FMainForm)
            FMainForm = form;
        form->DoCreate();
    }
    TForm* MainForm() const { return FMainForm; }

    // Shows the main form and handles messages until the application terminates.
    void Run();
    // Handles every waiting message, then returns.
    void ProcessMessages();
    // Waits for one message and handles it.
    void HandleMessage();
    void Terminate();
    // Destroys the forms that the application owns, the last made first, each
    // after its OnDestroy.
    void DestroyForms() { DestroyComponents(); }
    bool Terminated() const { return FTerminated; }

    // The standard error box: the message (with the full-stop rule), the title
    // as caption, the error icon and an OK button.
    void ShowException(const Exception& error);
    // Shows the exception that is being handled; anything that is not an
    // Exception is shown as one with an empty message. Call it only inside a
    // catch block; it never throws.
    void HandleException() noexcept;

  private:
    void Dispatch(MSG& message);

    TForm* FMainForm = nullptr;
    HICON FIcon = nullptr; // shared resource icon: not destroyed
    bool FTerminated = false;
};

// The program's one application object.
extern TApplication* Application;

// Runs program code at an edge where an exception must go no further (a
// callback of the system, a destructor): it is shown in the error box instead.
template <class Code> void RunGuarded(Code&& code) noexcept {
    try {
        code();
    } catch (...) {
        Application->HandleException();
    }
}
