#include "app/ProgramCatalogue.h"

#include "winsys/ComHandles.h"
#include "winsys/DetachedThread.h"
#include "winsys/PathPrograms.h"
#include "winsys/WideText.h"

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

void TProgramCatalogue::Start() {
    if (FStarted)
        return;
    FStarted = true;
    // A missing system function or no memory ends the work: no programs are
    // offered, and the list shows what it always has.
    StartDetachedThread([delivery = FGathered.Begin()] {
        // The shell's link objects live in an apartment: this thread's own.
        const winsys::TComScope com(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        if (com.Initialised())
            delivery.Deliver(GatherPrograms());
    });
}

bool TProgramCatalogue::TakeGathered() {
    std::optional<TProgramList> gathered = FGathered.Take();
    if (!gathered)
        return false;
    FPrograms = std::move(*gathered);
    return true;
}
