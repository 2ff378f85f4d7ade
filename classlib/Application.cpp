#include "classlib/Application.h"

#include "classlib/ArtSize.h"
#include "winsys/DelayLoad.h"
#include "winsys/ErrorText.h"
#include "classlib/Forms.h"
#include "classlib/Keyboard.h"
#include "classlib/Resources.h"
#include "winsys/WideText.h"

#include <commctrl.h>

#include <climits>

namespace {

// The longest path that the system's wide calls take, in characters.
constexpr std::size_t kLongestPath = 32768;

// Lives until the process exits; its destructor destroys the forms it owns.
TApplication TheApplication;

// The program's icon for its windows and taskbar button: the image nearest to
// the size of the system's large icons (which follows the screen's DPI), as
// the icon holds it, so the system gets an image that nobody stretched here.
// Shared: it lives as long as the module.
HICON LoadProgramIcon(const char* name) {
    const int size = NearestArtSize(GetSystemMetrics(SM_CXICON), IconResourceSizes(name), INT_MAX);
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, size, size,
                                         size ? LR_SHARED : LR_DEFAULTSIZE | LR_SHARED));
}

} // namespace

TApplication* Application = &TheApplication;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    DestroyComponents();
}

void TApplication::Initialize() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    FIcon = LoadProgramIcon(IconName());
    if (!FIcon)
        FIcon = LoadIcon(nullptr, IDI_APPLICATION);
}

AnsiString TApplication::ExeName() {
    // Asked in the wide form, with room to grow: a path of MAX_PATH characters
    // may take three times as many bytes in UTF-8.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0)
            return AnsiString();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        // A cut path fills the whole buffer; no path is longer than this.
        if (path.size() >= kLongestPath)
            return AnsiString();
        path.resize(path.size() * 2);
    }
    AnsiString name;
    return NarrowTextWhole(path, name) ? name : AnsiString();
}

void TApplication::Run() {
    if (!FMainForm)
        return;
    FMainForm->Show();
    while (!FTerminated)
        HandleMessage();
}

void TApplication::Dispatch(MSG& message) {
    if (message.message == WM_QUIT) {
        FTerminated = true;
        return;
    }
    // The keyboard handling runs handlers outside any window procedure: this
    // is their edge, as the window procedure is for the rest.
    try {
        TForm* form = TForm::FromWindow(message.hwnd);
        if (form && HandleDialogKey(*form, message))
            return;
        TranslateMessage(&message);
        DispatchMessageA(&message);
        // The focus may have moved: Enter then presses another button.
        if (form)
            form->UpdateDefaultButton();
    } catch (...) {
        HandleException();
    }
}

void TApplication::HandleMessage() {
    MSG message{};
    const BOOL result = GetMessageA(&message, nullptr, 0, 0);
    if (result == -1)
        return;
    if (result == 0) {
        FTerminated = true;
        return;
    }
    Dispatch(message);
}

void TApplication::ProcessMessages() {
    MSG message{};
    while (!FTerminated && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        Dispatch(message);
}

void TApplication::Terminate() {
    // No WM_QUIT: the loops stop on the flag, and a WM_QUIT left in the queue
    // would close at once any message box shown while the forms are destroyed.
    // A null message wakes a loop that waits for the next message.
    if (!FTerminated)
        PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
    FTerminated = true;
}

void TApplication::ShowException(const Exception& error) {
    HWND owner = FMainForm ? FMainForm->Handle() : nullptr;
    MessageBoxA(owner, ErrorBoxText(error.Message).c_str(), Title.c_str(), MB_ICONERROR | MB_OK);
}

void TApplication::HandleException() noexcept {
    try {
        try {
            throw;
        } catch (const Exception& error) {
            ShowException(error);
        } catch (const delayed::EMissingFunction& error) {
            ShowException(Exception(error.what()));
        } catch (...) {
            ShowException(Exception(""));
        }
    } catch (...) {
        // Not even the box could be shown (no memory): nothing more to do.
    }
}
