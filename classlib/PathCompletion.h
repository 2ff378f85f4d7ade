#pragma once
// Path completion under an edit field: the system's autocomplete object shows
// its suggestion list, fed with the entries of the folder being typed.
#include "winsys/ComHandles.h"

#include <windows.h>

#include <shldisp.h>
#include <shobjidl.h>

// What a field suggests while a path is typed into it.
enum TPathCompletion { pcNone, pcFilesAndFolders, pcFolders };

class TPathCompleter {
  public:
    // Attaches the suggestions to `edit`. Without the system's autocomplete
    // object (no COM, an older system) the field simply suggests nothing.
    TPathCompleter(HWND edit, TPathCompletion kind);
    TPathCompleter(const TPathCompleter&) = delete;
    TPathCompleter& operator=(const TPathCompleter&) = delete;
    // The edit field must be gone first: the object works inside it until then.
    ~TPathCompleter() = default;

    // True while the suggestion list is on the screen.
    bool SuggestionsShown() const;

  private:
    // COM stays initialised for as long as the object may run (declared
    // first, so released last).
    winsys::TComScope FCom;
    winsys::TComPtr<IAutoComplete2> FAutoComplete;
    winsys::TComPtr<IAutoCompleteDropDown> FDropDown;
};
