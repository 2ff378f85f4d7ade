#include "classlib/Dialogs.h"

#include "winsys/DelayLoad.h"
#include "classlib/LayoutReader.h"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <vector>

bool TOpenDialog::Execute() {
    // The system wants the filter's parts separated by NUL and ended by two.
    AnsiString filter = Filter;
    std::replace(filter.begin(), filter.end(), '|', '\0');
    filter.append(2, '\0');

    // Room for any path in UTF-8 (up to four bytes a character), and for the
    // name offered again, whole: a cut name could end inside a character.
    std::vector<char> file(std::max<std::size_t>(4096, FileName.size() + 1), '\0');
    FileName.copy(file.data(), FileName.size());

    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetActiveWindow();
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(FilterIndex);
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
    dialog.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER;
    if (!delayed::GetOpenFileNameA(&dialog))
        return false;
    FileName = file.data();
    FilterIndex = static_cast<int>(dialog.nFilterIndex);
    return true;
}

void TOpenDialog::ReadProperty(const TLayoutProperty& property) {
    if (property.Key == "title")
        Title = property.Text();
    else if (property.Key == "filter")
        Filter = property.Text();
    else if (property.Key == "filterindex")
        FilterIndex = property.Int();
    else
        TComponent::ReadProperty(property);
}
