#pragma once
// The system's file-open dialog.
#include "classlib/Component.h"

class TOpenDialog : public TComponent {
  public:
    using TComponent::TComponent;

    AnsiString Title;
    // Pairs of description and patterns, all separated by '|'.
    AnsiString Filter;
    int FilterIndex = 1;
    // The chosen file; offered again the next time the dialog opens.
    AnsiString FileName;

    // Shows the dialog, owned by the active window; false when the user cancels.
    bool Execute();

    void ReadProperty(const TLayoutProperty& property) override;
};
