#pragma once
// What one field suggests for its typed text: its history's entries, then the
// typed folder's entries when the field names files or folders. The folded
// history and the folder last listed are kept between keystrokes, so a
// keystroke only ranks.
#include "app/SuggestionRank.h"
#include "classlib/StdCtrls.h"

#include <string>
#include <vector>

// Which entries of the typed folder a field suggests after its history's.
enum class TFolderSuggestions { None, FilesAndFolders, Folders };

class TFieldSuggestions {
  public:
    // The rows' texts for what is typed into `field` now.
    std::vector<AnsiString> Rank(TComboBox& field, TFolderSuggestions folders);
    // The field that the rows were ranked for; null when none.
    TComboBox* Field() const { return FField; }
    // The history entry that a row shows, -1 for a folder's entry.
    int HistoryIndex(int row) const;
    // The row is gone, and when it showed a history entry, so is that entry.
    void RowRemoved(int row);
    // Forgets what was kept: the history may change while the field has not
    // the focus.
    void Forget();

  private:
    void FoldHistory(TComboBox& field);
    void ListFolder(const AnsiString& folder, bool foldersOnly);

    TComboBox* FField = nullptr;
    std::vector<std::wstring> FFoldedHistory;
    AnsiString FFolder; // listed, with FFoldersOnly, into FEntries
    bool FFoldersOnly = false;
    std::vector<std::wstring> FEntries;
    std::vector<std::wstring> FFoldedEntries;
    std::vector<TSuggestionRow> FRows;
};
