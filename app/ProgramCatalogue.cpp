#include "app/ProgramCatalogue.h"

#include "winsys/ComHandles.h"
#include "winsys/PathPrograms.h"
#include "winsys/WideText.h"
#include "winsys/WinHandles.h"

#include <mutex>

// What the gathering thread and the window share: the thread may outlive
// the window's catalogue.
struct TProgramCatalogue::TShared {
    std::mutex Lock;
    HWND Window;
    UINT Message;
    bool Ready = false;
    TProgramList Gathered;

    TShared(HWND window, UINT message) : Window(window), Message(message) {}
};

TProgramList GatherPrograms() {
    std::vector<TProgram> found;
    for (const auto& [menu, source] :
         {std::make_pair(TStartMenu::User, TProgramSource::UserStartMenu),
          std::make_pair(TStartMenu::AllUsers, TProgramSource::AllUsersStartMenu)})
        for (const TShortcutFile& shortcut : ListShortcuts(StartMenuFolder(menu)))
            found.push_back(ShortcutProgram(source, shortcut));
    for (const TAppPath& appPath : ListAppPaths())
        found.push_back(AppPathProgram(appPath));
    for (const std::wstring& path : ListPathPrograms())
        found.push_back(PathProgram(path));
    for (const TPackagedApp& app : ListPackagedApps())
        found.push_back(PackagedProgram(app));
    return MergePrograms(std::move(found),
                         [](const std::wstring& text) { return FoldedText(text); });
}

TProgramCatalogue::~TProgramCatalogue() {
    if (!FShared)
        return;
    const std::lock_guard<std::mutex> lock(FShared->Lock);
    FShared->Window = nullptr;
}

bool TProgramCatalogue::Start(HWND window, UINT message) {
    if (FShared)
        return true;
    FShared = std::make_shared<TShared>(window, message);
    // The thread's own reference, which it releases at its end.
    auto threadShare = std::make_unique<std::shared_ptr<TShared>>(FShared);
    winsys::TKernelHandle thread(
        CreateThread(nullptr, 0, &TProgramCatalogue::Gather, threadShare.get(), 0, nullptr));
    if (!thread)
        return false;
    threadShare.release();
    return true;
}

DWORD WINAPI TProgramCatalogue::Gather(void* parameter) {
    const std::unique_ptr<std::shared_ptr<TShared>> shared(
        static_cast<std::shared_ptr<TShared>*>(parameter));
    TProgramList programs;
    try {
        // The shell's link objects live in an apartment; this thread's own.
        const winsys::TComScope com(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        if (com.Initialised())
            programs = GatherPrograms();
    } catch (...) {
        // A missing system function or no memory: no programs are offered.
    }
    TShared& state = **shared;
    const std::lock_guard<std::mutex> lock(state.Lock);
    state.Gathered = std::move(programs);
    state.Ready = true;
    if (state.Window)
        PostMessageW(state.Window, state.Message, 0, 0);
    return 0;
}

bool TProgramCatalogue::TakeGathered() {
    if (!FShared)
        return false;
    const std::lock_guard<std::mutex> lock(FShared->Lock);
    if (!FShared->Ready)
        return false;
    FPrograms = std::move(FShared->Gathered);
    FShared->Gathered = {};
    FShared->Ready = false; // taken once
    return true;
}
