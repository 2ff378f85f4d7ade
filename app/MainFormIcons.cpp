// The suggestions' looks: each row's icon (of what taking it would start),
// the letters that matched in bold, and where a program was found. The icons
// come from the icon worker; WM_ICONSARRIVED paints the rows whose icon came.
#include "app/MainFormCPP.h"

#include "app/RowLooks.h"
#include "classlib/SuggestionList.h"
#include "winsys/WideText.h"

std::vector<TRowLook> TMainForm::SuggestionLooks(const TComboBox& Combo,
                                                 const std::vector<AnsiString>& Rows) {
    // A parameter starts nothing of its own: its rows have no icons.
    const bool withIcons = &Combo != cbParameters;
    const int size = Suggestions->IconSize();
    std::vector<TRowLook> looks(Rows.size());
    std::vector<std::optional<TIconRequest>> icons(Rows.size());
    for (size_t i = 0; i < Rows.size(); ++i) {
        const int row = static_cast<int>(i);
        TRowLook& look = looks[i];
        look.Bold = SuggestionSource.MatchedAt(row);
        const TProgram* program = SuggestionSource.ProgramOf(row);
        if (program)
            look.Note = FoundWhereNote(program->Source);
        if (!withIcons)
            continue;
        look.Icon = true;
        if (program)
            icons[i] = ProgramIcon(*program, size);
        else if (SuggestionSource.HistoryIndex(row) >= 0)
            icons[i] = HistoryEntryIcon(WideText(Rows[i]), size);
        else
            icons[i] = FolderEntryIcon(WideText(Rows[i]), size);
    }
    SuggestionIcons.RowsShown(std::move(icons));
    return looks;
}

HICON TMainForm::SuggestionIcon(int Row) {
    return SuggestionIcons.IconOf(Row);
}

void TMainForm::IconsArrived() {
    // Kept even when the list is closed: the next showing has them at once.
    const std::vector<int> rows = SuggestionIcons.TakeArrivals();
    if (!Suggestions || !Suggestions->Shown())
        return;
    for (int row : rows)
        Suggestions->RepaintRow(row);
}
