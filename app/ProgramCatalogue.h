#pragma once
// The programs that the program field offers by name, gathered once per run
// on a thread of their own (with its own COM apartment), so that neither the
// start nor a keystroke waits for the Start menu, the registry or the PATH.
#include "suggest/ProgramNames.h"
#include "winsys/NewestResult.h"

#include <windows.h>

// Every source read and merged: the user's Start menu, all users', App
// Paths, the PATH, the packaged apps; each program's names split into words
// and folded here, once, so that a keystroke only compares. COM must be
// initialised on the thread.
TProgramList GatherPrograms();

class TProgramCatalogue {
  public:
    // Where the gathered programs are announced: `message` posted to
    // `window`, whose thread then calls TakeGathered.
    void AnnounceTo(HWND window, UINT message) { FGathered.AnnounceTo(window, message); }
    // Starts the gathering, once. A gathering still under way when the
    // catalogue goes hands its programs to nobody.
    void Start();
    // Takes the gathered programs; false when there are none (yet).
    bool TakeGathered();
    // The programs taken; none before.
    const TProgramList& Programs() const { return FPrograms; }

  private:
    TNewestResult<TProgramList> FGathered;
    bool FStarted = false;
    TProgramList FPrograms;
};
