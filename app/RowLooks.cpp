#include "app/RowLooks.h"

std::wstring FoundWhereNote(TProgramSource source) {
    switch (source) {
    case TProgramSource::UserStartMenu:
    case TProgramSource::AllUsersStartMenu:
        return L"Start menu";
    case TProgramSource::AppPaths:
        return L"App Paths";
    case TProgramSource::Path:
        return L"PATH";
    case TProgramSource::PackagedApps:
        break;
    }
    return L"App";
}

TIconRequest ProgramIcon(const TProgram& program, int size) {
    // A shortcut whose target fills the fields shows its own icon, which may
    // be another than the target's; the other programs' fill names the file
    // (or the packaged app) that the icon is read from.
    const bool shortcut = program.Source == TProgramSource::UserStartMenu ||
                          program.Source == TProgramSource::AllUsersStartMenu;
    const std::wstring& item =
        shortcut && !program.Shortcut.empty() ? program.Shortcut : program.Fill.Program;
    return {TIconKind::Item, item, size};
}

TIconRequest HistoryEntryIcon(const std::wstring& text, int size) {
    return {TIconKind::Named, text, size};
}

TIconRequest FolderEntryIcon(const std::wstring& path, int size) {
    return {TIconKind::Item, path, size};
}
