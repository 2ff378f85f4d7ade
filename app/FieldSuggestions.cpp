#include "app/FieldSuggestions.h"

#include "winsys/FolderEntries.h"
#include "winsys/WideText.h"

std::vector<AnsiString> TFieldSuggestions::Rank(TComboBox& field, TFolderSuggestions folders) {
    const bool sameHistory =
        FField == &field && FFoldedHistory.size() == static_cast<size_t>(field.Items()->Count());
    if (!sameHistory)
        FoldHistory(field);
    FField = &field;
    const AnsiString typed = field.GetText();
    const AnsiString folder = folders == TFolderSuggestions::None ? "" : TypedFolder(typed);
    ListFolder(folder, folders == TFolderSuggestions::Folders);

    FRows = RankSuggestions(FFoldedHistory, FFoldedEntries, FoldedText(WideText(typed)));
    std::vector<AnsiString> texts;
    texts.reserve(FRows.size());
    for (const TSuggestionRow& row : FRows)
        texts.push_back(row.FromHistory ? field.Items()->Get(static_cast<int>(row.Index))
                                        : NarrowText(FEntries[row.Index]));
    return texts;
}

void TFieldSuggestions::FoldHistory(TComboBox& field) {
    const int count = field.Items()->Count();
    FFoldedHistory.clear();
    FFoldedHistory.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        FFoldedHistory.push_back(FoldedText(WideText(field.Items()->Get(i))));
}

void TFieldSuggestions::ListFolder(const AnsiString& folder, bool foldersOnly) {
    if (folder == FFolder && foldersOnly == FFoldersOnly)
        return;
    FFolder = folder;
    FFoldersOnly = foldersOnly;
    FEntries = folder.empty() ? std::vector<std::wstring>()
                              : ListFolderEntries(WideText(folder), foldersOnly);
    FFoldedEntries.clear();
    FFoldedEntries.reserve(FEntries.size());
    for (const std::wstring& entry : FEntries)
        FFoldedEntries.push_back(FoldedText(entry));
}

int TFieldSuggestions::HistoryIndex(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= FRows.size() || !FRows[row].FromHistory)
        return -1;
    return static_cast<int>(FRows[row].Index);
}

void TFieldSuggestions::RowRemoved(int row) {
    if (row < 0 || static_cast<size_t>(row) >= FRows.size())
        return;
    const TSuggestionRow removed = FRows[row];
    FRows.erase(FRows.begin() + row);
    if (!removed.FromHistory)
        return;
    FFoldedHistory.erase(FFoldedHistory.begin() + static_cast<std::ptrdiff_t>(removed.Index));
    for (TSuggestionRow& later : FRows)
        if (later.FromHistory && later.Index > removed.Index)
            --later.Index;
}

void TFieldSuggestions::Forget() {
    FField = nullptr;
    FFoldedHistory.clear();
    FFolder.clear();
    FEntries.clear();
    FFoldedEntries.clear();
    FRows.clear();
}
