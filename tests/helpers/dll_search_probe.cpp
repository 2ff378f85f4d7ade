// dll_search_probe.exe: the DLL search that tovarun.exe sets first thing, in
// a process of its own, since a process cannot go back to the old search.
//
// Exit code 0: tovarun_planted.dll, which stands beside the probe, loads by
// its bare name before the search is limited and not after; and every system
// DLL that the program loads later (by its path in the system folder, or
// through COM) still loads, with what it imports. Otherwise the code says
// which check failed (see kFailures in the test).
#include "winsys/ComHandles.h"
#include "winsys/DelayLoad.h"
#include "winsys/DllSearch.h"

#include <windows.h>
#include <shlobj.h>

namespace {

enum TOutcome {
    kAllWell = 0,
    kPlantedLoadedAfter = 1,
    kPlantedMissingBefore = 2,
    kSystemDllMissing = 3,
    kOleFailed = 4,
    kComServerMissing = 5,
    kNotLimited = 6,
};

const char kPlanted[] = "tovarun_planted.dll";

bool LoadsPlanted() {
    const HMODULE planted = LoadLibraryA(kPlanted);
    if (planted)
        FreeLibrary(planted);
    return planted != nullptr;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (!LoadsPlanted())
        return kPlantedMissingBefore;
    if (!winsys::SearchSystemFolderOnly())
        return kNotLimited;
    if (LoadsPlanted())
        return kPlantedLoadedAfter;
    // Every DLL that winsys/DelayLoad loads, as it loads them.
    for (const char* dll : {"comdlg32.dll", "dwmapi.dll", "ole32.dll", "oleacc.dll", "oleaut32.dll",
                            "shcore.dll", "shell32.dll", "shlwapi.dll", "uxtheme.dll"})
        if (!delayed::LoadSystemDll(dll))
            return kSystemDllMissing;
    const winsys::TOleScope ole;
    if (!ole.Initialised())
        return kOleFailed;
    // A COM server is loaded by the path that the registry gives.
    winsys::TComPtr<IShellLinkW> link;
    if (FAILED(delayed::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IShellLinkW, link.Out())))
        return kComServerMissing;
    return kAllWell;
}
