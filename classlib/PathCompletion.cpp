/*
 * Connects an edit window to the system's autocomplete object, with a folder listing as its source
 * of suggestions.
 */
#include "classlib/PathCompletion.h"

#include "winsys/ComHandles.h"
#include "winsys/DelayLoad.h"
#include "winsys/FolderEntries.h"

TPathCompleter::TPathCompleter(HWND edit, TPathCompletion kind) {
    if (!FCom.Initialised() || !edit || kind == pcNone)
        return;
    winsys::TComPtr<IEnumString> entries(TFolderEntries::Create(kind == pcFolders));
    if (!entries)
        return;
    winsys::TComPtr<IAutoComplete2> autoComplete;
    if (FAILED(delayed::CoCreateInstance(CLSID_AutoComplete, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IAutoComplete2, autoComplete.Out())))
        return;
    // Suggestions only: nothing is appended to what the user types.
    if (FAILED(autoComplete->SetOptions(ACO_AUTOSUGGEST)) ||
        FAILED(autoComplete->Init(edit, entries.Get(), nullptr, nullptr)))
        return;
    // Stored only once each step before has worked, so a failed start leaves both pointers null.
    FAutoComplete = std::move(autoComplete);
    // The drop-down interface is optional: without it SuggestionsShown gives false, while the
    // suggestions themselves still work.
    FAutoComplete.QueryInterface(IID_IAutoCompleteDropDown, FDropDown);
}

bool TPathCompleter::SuggestionsShown() const {
    DWORD flags = 0;
    return FDropDown && SUCCEEDED(FDropDown->GetDropDownStatus(&flags, nullptr)) &&
           (flags & ACDD_VISIBLE);
}
