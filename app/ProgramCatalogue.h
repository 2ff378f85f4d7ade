#pragma once
// The programs that the program field offers by name, gathered once per run
// on a thread of their own (with its own COM apartment), so that neither the
// start nor a keystroke waits for the Start menu, the registry or the PATH.
#include "app/ProgramNames.h"

#include <windows.h>

#include <memory>

// Every source read and merged: the user's Start menu, all users', App
// Paths, the PATH, the packaged apps. COM must be initialised on the thread.
TProgramList GatherPrograms();

class TProgramCatalogue {
  public:
    TProgramCatalogue() = default;
    // A gathering still under way goes on, but posts nothing more.
    ~TProgramCatalogue();
    TProgramCatalogue(const TProgramCatalogue&) = delete;
    TProgramCatalogue& operator=(const TProgramCatalogue&) = delete;

    // Starts the gathering, once; `window` is sent `message` (posted) when
    // the programs are ready. False when no thread could be started.
    bool Start(HWND window, UINT message);
    // On that message: takes the gathered programs; false when there are
    // none yet.
    bool TakeGathered();
    // The programs taken; none before.
    const TProgramList& Programs() const { return FPrograms; }

  private:
    struct TShared;
    static DWORD WINAPI Gather(void* shared);

    std::shared_ptr<TShared> FShared;
    TProgramList FPrograms;
};
