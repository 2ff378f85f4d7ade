#include "app/FieldSuggestions.h"

#include "classlib/Strings.h"
#include "suggest/AccentFold.h"
#include "winsys/DetachedThread.h"
#include "winsys/WideText.h"

#include <algorithm>

namespace {

const std::vector<TProgramTexts> kNoPrograms;
const std::vector<uint16_t> kNowhere;

} // namespace

std::wstring TFieldSuggestions::ComparedText(const std::wstring& text) {
    return WithoutAccents(FoldedText(text));
}

std::vector<AnsiString> TFieldSuggestions::Rank(TComboBox& field, TFolderSuggestions folders,
                                                const TProgramList* programs,
                                                const TRankPreferences& preferences) {
    if (FField != &field)
        Forget();
    FField = &field;
    FPrograms = programs;
    FWanted = true;
    const THistory& history = HistoryOf(field);
    const AnsiString typed = field.GetText();
    const AnsiString folder = folders == TFolderSuggestions::None ? "" : TypedFolder(typed);
    ListFolder(folder, folders == TFolderSuggestions::Folders);

    FRows =
        RankSuggestions({history.Folded, programs ? programs->Texts : kNoPrograms, FFoldedEntries},
                        ComparedText(WideText(typed)), MostRows, preferences);
    std::vector<AnsiString> texts;
    texts.reserve(FRows.size());
    for (const TSuggestionRow& row : FRows)
        texts.push_back(RowText(row, history));
    return texts;
}

std::vector<AnsiString> TFieldSuggestions::Offer(TComboBox& field,
                                                 const std::vector<AnsiString>& entries) {
    Forget();
    FField = &field;
    FWanted = true;
    const THistory& history = HistoryOf(field);
    std::vector<AnsiString> texts;
    for (const AnsiString& entry : entries) {
        const std::wstring folded = ComparedText(WideText(entry));
        const auto at = std::find(history.Folded.begin(), history.Folded.end(), folded);
        if (at == history.Folded.end())
            continue;
        const auto index = static_cast<size_t>(at - history.Folded.begin());
        FRows.push_back({TRowSource::History, index});
        texts.push_back(history.Texts[index]);
        if (FRows.size() == MostRows)
            break;
    }
    return texts;
}

// A row's index counts within its own source, so the same number can mean a history text, a
// program or a folder entry.
AnsiString TFieldSuggestions::RowText(const TSuggestionRow& row, const THistory& history) const {
    switch (row.Source) {
    case TRowSource::History:
        return history.Texts[row.Index];
    case TRowSource::Program:
        return NarrowText(FPrograms->Programs[row.Index].Name);
    case TRowSource::FolderEntry:
        break;
    }
    return NarrowText(FEntries[row.Index]);
}

bool TFieldSuggestions::Prepare(TComboBox& field) {
    return ReadHistory(field, FHistories[&field]);
}

TFieldSuggestions::THistory& TFieldSuggestions::HistoryOf(TComboBox& field) {
    THistory& history = FHistories[&field];
    ReadHistory(field, history);
    return history;
}

bool TFieldSuggestions::ReadHistory(TComboBox& field, THistory& history) const {
    const int count = field.Items()->Count();
    if (history.Texts.size() == static_cast<size_t>(count))
        return false;
    history.Texts = LoadedTexts(field, count);
    if (history.Texts.size() != static_cast<size_t>(count)) {
        history.Texts.clear();
        history.Texts.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            history.Texts.push_back(field.Items()->Get(i));
    }
    history.Folded.clear();
    history.Folded.reserve(history.Texts.size());
    for (const AnsiString& text : history.Texts)
        history.Folded.push_back(ComparedText(WideText(text)));
    return true;
}

std::vector<AnsiString> TFieldSuggestions::LoadedTexts(const TComboBox& field, int count) const {
    const auto loaded = FLoadedTexts.find(&field);
    if (loaded == FLoadedTexts.end())
        return {};
    std::vector<AnsiString> texts = SplitLines(*loaded->second);
    // A list that changed since is read from the list box.
    if (texts.size() != static_cast<size_t>(count))
        texts.clear();
    return texts;
}

void TFieldSuggestions::AnnounceArrivalsTo(HWND window, UINT message) {
    FListed.AnnounceTo(window, message);
}

void TFieldSuggestions::ListFolder(const AnsiString& folder, bool foldersOnly) {
    if (folder == FFolder && foldersOnly == FFoldersOnly)
        return;
    FFolder = folder;
    FFoldersOnly = foldersOnly;
    FEntries.clear();
    FFoldedEntries.clear();
    // The worker owns what it uses: copies, and the delivery's shared state.
    const auto delivery = FListed.Begin();
    if (folder.empty())
        return;
    StartDetachedThread([lister = FLister, folder = WideText(folder), foldersOnly, delivery] {
        TListedFolder listed;
        listed.Entries = lister(folder, foldersOnly);
        listed.Folded.reserve(listed.Entries.size());
        for (const std::wstring& entry : listed.Entries)
            listed.Folded.push_back(ComparedText(entry));
        delivery.Deliver(std::move(listed));
    });
}

bool TFieldSuggestions::TakeArrivals() {
    std::optional<TListedFolder> listed = FListed.Take();
    if (!listed)
        return false;
    // The rows ranked meanwhile hold none of the folder's entries: they were
    // empty since the folder was typed.
    FEntries = std::move(listed->Entries);
    FFoldedEntries = std::move(listed->Folded);
    return true;
}

int TFieldSuggestions::HistoryIndex(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= FRows.size() || !FRows[row].FromHistory())
        return -1;
    return static_cast<int>(FRows[row].Index);
}

const TProgram* TFieldSuggestions::ProgramOf(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= FRows.size() ||
        FRows[row].Source != TRowSource::Program || !FPrograms)
        return nullptr;
    // Points into the caller's program list, so it is good only as long as that list is.
    return &FPrograms->Programs[FRows[row].Index];
}

const std::vector<uint16_t>& TFieldSuggestions::MatchedAt(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= FRows.size())
        return kNowhere;
    return FRows[row].MatchedAt;
}

void TFieldSuggestions::RowRemoved(int row) {
    if (!FField || row < 0 || static_cast<size_t>(row) >= FRows.size())
        return;
    // Copied, because the erase below shifts the later rows into this place.
    const TSuggestionRow removed = FRows[row];
    FRows.erase(FRows.begin() + row);
    if (!removed.FromHistory())
        return;
    THistory& history = FHistories[FField];
    const auto at = static_cast<std::ptrdiff_t>(removed.Index);
    history.Texts.erase(history.Texts.begin() + at);
    history.Folded.erase(history.Folded.begin() + at);
    // The history closed up by one, so rows behind the gap follow: with entry 2 removed, indexes 3
    // and 5 become 2 and 4, while 1 stays. Program and folder rows index other lists and keep
    // theirs.
    for (TSuggestionRow& later : FRows)
        if (later.FromHistory() && later.Index > removed.Index)
            --later.Index;
}

// FHistories stays, so coming back to a field whose count is unchanged costs no new reading or
// folding.
void TFieldSuggestions::Forget() {
    FField = nullptr;
    FPrograms = nullptr;
    FWanted = false;
    FListed.Cancel();
    FFolder.clear();
    FEntries.clear();
    FFoldedEntries.clear();
    FRows.clear();
}
