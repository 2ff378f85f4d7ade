#pragma once
// What a field suggests for its typed text: its history's entries, the
// programs offered by name when the field starts programs, then the typed
// folder's entries when the field names files or folders. Each field's
// history is read and folded at its first keystroke and kept (every change
// to a history adds or removes entries, so its count tells a changed one);
// it is read from the text that the list was loaded from while the list
// still holds as many entries, since the list box hands out one entry per
// message. The folder last listed is kept while the field has the focus. So
// a keystroke only ranks.
//
// What takes time comes from worker threads: the typed folder is listed on
// one (a dead network share or an empty card reader can take the system tens
// of seconds), while the keystroke ranks what is there already. A worker's
// result is announced by a message to the window; its thread takes the
// results (TakeArrivals) and ranks again while the rows are still wanted.
// The programs offered by name arrive the same way, from their catalogue.
#include "suggest/ProgramNames.h"
#include "suggest/SuggestionRank.h"
#include "classlib/StdCtrls.h"
#include "winsys/FolderEntries.h"
#include "winsys/NewestResult.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Which entries of the typed folder a field suggests after its history's.
enum class TFolderSuggestions { None, FilesAndFolders, Folders };

class TFieldSuggestions {
  public:
    // Two pages: more rows than anyone scrolls through would only cost time
    // to fill (a list box takes its rows one by one, and the list must show
    // within a frame).
    static constexpr size_t MostRows = 16;

    // Lists a folder's entries as ListFolderEntries does; called on a worker
    // thread. (Tests list slowly through it.)
    using TFolderLister =
        std::function<std::vector<std::wstring>(const std::wstring& folder, bool foldersOnly)>;

    // A text as the suggestions (and the launch records) compare it: in
    // lower case, accents off.
    static std::wstring ComparedText(const std::wstring& text);

    explicit TFieldSuggestions(TFolderLister lister = ListFolderEntries)
        : FLister(std::move(lister)) {}
    // Where the workers announce their results: `message` posted to `window`,
    // whose thread then calls TakeArrivals.
    void AnnounceArrivalsTo(HWND window, UINT message);
    // `field`'s list was filled from the history text `text`, which must
    // live as long as this object: it is read at the field's first
    // keystroke, neither copied nor folded now, so that a start with a long
    // history costs no more time or memory.
    void HistoryLoaded(const TComboBox& field, const AnsiString& text) {
        FLoadedTexts[&field] = &text;
    }

    // The rows' texts for what is typed into `field` now. A typed folder not
    // listed yet is listed on a worker: its entries join at a later ranking.
    // `programs` (null for none) must live until the rows are forgotten or
    // ranked again; `preferences` order the rows that the launches made
    // before prefer (their weights at the positions of the field's history
    // and of `programs`).
    std::vector<AnsiString> Rank(TComboBox& field, TFolderSuggestions folders,
                                 const TProgramList* programs,
                                 const TRankPreferences& preferences = {});
    // Reads and folds the field's history now, as its first keystroke would:
    // true when that was still to do.
    bool Prepare(TComboBox& field);
    // The field's history, folded, newest first, as the ranking reads it.
    const std::vector<std::wstring>& FoldedHistory(TComboBox& field) {
        return HistoryOf(field).Folded;
    }
    // The rows for `entries` of the field's history, in that order, whatever
    // is typed: the entries that the history does not hold are left out.
    std::vector<AnsiString> Offer(TComboBox& field, const std::vector<AnsiString>& entries);
    // Takes what the workers delivered; true when the rows may differ now.
    bool TakeArrivals();
    // The field that the rows were ranked for; null when none.
    TComboBox* Field() const { return FField; }
    // True from a ranking until the list is dismissed or the field forgotten:
    // only then do arrivals rank the rows again.
    bool Wanted() const { return FField && FWanted; }
    // The user closed the list: what arrives later does not open it again
    // before the next keystroke.
    void Dismiss() { FWanted = false; }
    // The history entry that a row shows, -1 for another row.
    int HistoryIndex(int row) const;
    // The program that a row shows; null for another row.
    const TProgram* ProgramOf(int row) const;
    // Where the typed letters matched in a row's text as the list shows it
    // (UTF-16 code-unit indices into its wide form, ascending); empty for
    // none and for a row that is not there.
    const std::vector<uint16_t>& MatchedAt(int row) const;
    // The row is gone, and when it showed a history entry, so is that entry.
    void RowRemoved(int row);
    // Forgets the rows and the folder listed, and drops a listing under way:
    // the field lost the focus.
    void Forget();
    // Forgets the folded histories too.
    void ForgetHistories() {
        Forget();
        FHistories.clear();
    }

  private:
    // A field's history as read from its list, and folded.
    struct THistory {
        std::vector<AnsiString> Texts;
        std::vector<std::wstring> Folded;
    };
    // A folder's entries, and the same folded, as a worker delivers them.
    struct TListedFolder {
        std::vector<std::wstring> Entries;
        std::vector<std::wstring> Folded;
    };
    // The field's history, read again when its count changed.
    THistory& HistoryOf(TComboBox& field);
    // Reads and folds the field's history into `history` unless it holds as
    // many entries as the list; true when it read them.
    bool ReadHistory(TComboBox& field, THistory& history) const;
    AnsiString RowText(const TSuggestionRow& row, const THistory& history) const;
    // The entries of the text that `field`'s list was loaded from, if it
    // still holds `count` entries; none otherwise.
    std::vector<AnsiString> LoadedTexts(const TComboBox& field, int count) const;
    // Starts listing the folder unless it is the one listed last; its
    // entries are empty until the listing arrives.
    void ListFolder(const AnsiString& folder, bool foldersOnly);

    TFolderLister FLister;
    TComboBox* FField = nullptr;
    const TProgramList* FPrograms = nullptr;
    bool FWanted = false;
    std::map<const TComboBox*, THistory> FHistories;
    std::map<const TComboBox*, const AnsiString*> FLoadedTexts;
    AnsiString FFolder; // listed, with FFoldersOnly, into FEntries
    bool FFoldersOnly = false;
    std::vector<std::wstring> FEntries;
    std::vector<std::wstring> FFoldedEntries;
    std::vector<TSuggestionRow> FRows;
    TNewestResult<TListedFolder> FListed;
};
