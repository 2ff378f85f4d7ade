#include "winsys/PackagedApps.h"

#include "winsys/ComHandles.h"
#include "winsys/DelayLoad.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlguid.h>
#include <shobjidl.h>

namespace {

// One display name of an item; empty when it has none.
std::wstring DisplayName(IShellItem& item, SIGDN form) {
    winsys::TCoTaskText name;
    if (FAILED(item.GetDisplayName(form, name.Out())) || !name)
        return std::wstring();
    return name.Get();
}

} // namespace

std::vector<TPackagedApp> PackagedAppsIn(IShellItem* appsFolder) {
    std::vector<TPackagedApp> apps;
    winsys::TComPtr<IEnumShellItems> items;
    if (!appsFolder ||
        FAILED(
            appsFolder->BindToHandler(nullptr, BHID_EnumItems, IID_IEnumShellItems, items.Out())) ||
        !items)
        return apps;
    winsys::TComPtr<IShellItem> item;
    // S_FALSE with no item is the end.
    while (items->Next(1, reinterpret_cast<IShellItem**>(item.Out()), nullptr) == S_OK && item) {
        // Relative to the folder, a packaged app's parsing name is its id.
        TPackagedApp app{DisplayName(*item.Get(), SIGDN_PARENTRELATIVEPARSING),
                         DisplayName(*item.Get(), SIGDN_NORMALDISPLAY)};
        if (app.AppId.find(L'!') != std::wstring::npos && !app.DisplayName.empty())
            apps.push_back(std::move(app));
    }
    return apps;
}

std::vector<TPackagedApp> ListPackagedApps() {
    winsys::TComPtr<IShellItem> folder;
    if (FAILED(delayed::SHGetKnownFolderItem(FOLDERID_AppsFolder, KF_FLAG_DEFAULT, nullptr,
                                             IID_IShellItem, folder.Out())))
        return {};
    return PackagedAppsIn(folder.Get());
}
