#pragma once
// The packaged apps (Windows 10 and later) as the shell's Applications
// folder lists them. The folder's listing goes through one call that takes
// the folder's shell item, so a test can hand it a folder of its own.
#include <string>
#include <vector>

struct IShellItem;

// A packaged app: its application user model id ("Vendor.App_hash!App") and
// the name that the Start menu shows.
struct TPackagedApp {
    std::wstring AppId;
    std::wstring DisplayName;
};

// The items of `appsFolder` whose parsing name is a packaged app's id (it
// holds a "!"); the other items (programs of the desktop, links) are left
// out. None when the folder cannot be listed. COM must be initialised.
std::vector<TPackagedApp> PackagedAppsIn(IShellItem* appsFolder);

// The packaged apps of the Applications folder; none where the system has
// no such folder (before Windows 10, and under Wine, which answers
// "file not found").
std::vector<TPackagedApp> ListPackagedApps();
