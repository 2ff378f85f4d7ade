// Files dropped from Explorer: the first file's path goes to the field it was
// dropped on, or to the program field when it fell anywhere else on the window.
#include "app/MainFormCPP.h"

#include "app/DropFilter.h"

#include "winsys/DroppedFiles.h"
#include "classlib/SysUtils.h"

namespace {

// The parameters hold the path as one argument: in quotes when it has blanks.
AnsiString AsParameter(const AnsiString& Path) {
    if (Path.find_first_of(" \t") == AnsiString::npos)
        return Path;
    return "\"" + Path + "\"";
}

// A folder as it is; a file's own folder, written as the folder picker writes
// it (no backslash at the end, except the root's).
AnsiString FolderOf(const AnsiString& Path) {
    if (IsExistingDirectory(Path))
        return Path;
    AnsiString folder = ExtractFilePath(Path);
    const size_t length = folder.size();
    if (length > 1 && folder[length - 1] == '\\' && folder[length - 2] != ':' &&
        folder[length - 2] != '\\')
        folder.resize(length - 1);
    return folder;
}

} // namespace

TWinControl::TCreateParams TMainForm::CreateParams() const {
    TCreateParams params = TForm::CreateParams();
    // The style alone asks for Explorer's drops (WM_DROPFILES): no shell DLL
    // is loaded before the first drop arrives.
    params.ExStyle |= WS_EX_ACCEPTFILES;
    return params;
}

void TMainForm::HandleCreated() {
    // Elevated, the window would not hear Explorer's drops at all.
    LetDropsThrough(Handle());
}

void TMainForm::FilesDropped(HDROP Drop) {
    const TDroppedFiles files(Drop);
    // A disabled window (a wait, the About window) takes nothing: a wait
    // puts the fields' texts into the histories when it ends.
    if (!IsWindowEnabled(Handle()) || files.Count() < 1)
        return;
    const AnsiString path = files.Name(0);
    TComboBox* field = DropField(files.Point());
    if (path.empty() || !field)
        return;
    if (field == cbParameters)
        field->SetText(AsParameter(path));
    else if (field == cbWorkingDir)
        field->SetText(FolderOf(path));
    else
        field->SetText(path);
}

TComboBox* TMainForm::DropField(POINT Point) const {
    HWND child = ChildWindowFromPointEx(Handle(), Point, CWP_SKIPINVISIBLE);
    for (TComboBox* field : {cbProgram, cbParameters, cbWorkingDir})
        if (child && field->Handle() == child)
            return field->Enabled() ? field : nullptr; // a disabled field takes nothing
    return cbProgram;
}
