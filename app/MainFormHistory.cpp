// The history lists: read from tvr.xml when the window is built, grown by
// each successful launch, emptied on request, written back at the end.
#include "app/MainFormCPP.h"

#include "app/HistoryEncoding.h"
#include "app/HistoryLock.h"

#include "classlib/Application.h"
#include "classlib/SysUtils.h"
#include "winsys/WideText.h"

#include <algorithm>
#include <exception>
#include <set>

// Always beside the executable, whatever the current directory.
AnsiString HistoryFileName = ExtractFilePath(TApplication::ExeName()) + "tvr.xml";

namespace {

// The history file as it is now; raises when it cannot be read. The one way
// the file is read: at the start and again at the end (to find what other
// copies changed), the same bytes must give the same lists.
// A file of an older version, in the legacy code page, is read as UTF-8.
std::unique_ptr<CXmlDoc> ReadHistoryFile() {
    return std::make_unique<CXmlDoc>(HistoryFileName, HistoryTextAsUtf8);
}

// The text of one list element of a history document.
AnsiString ListText(CXmlNode& history, const char* tag) {
    const std::unique_ptr<CXmlNode> list(history.GetChild(tag));
    return list->GetText();
}

// What one list of the history file held when this copy read it and what it
// holds now, after other copies may have rewritten it.
struct TListVersions {
    AnsiString Loaded;
    AnsiString InFile;
};

// Brings into `list` what other copies changed in one list of the file since
// this copy read it. Entries that they removed go from this list too, unless
// this run used the entry (`used`, null if none); entries that they added
// follow this copy's own, in the file's order. An entry that this copy
// removed was in the file when it was read, so it is no addition and stays away.
void TakeListChanges(TStrings& list, const TListVersions& versions, const AnsiString* used) {
    const std::vector<AnsiString> loaded = SplitLines(versions.Loaded);
    const std::vector<AnsiString> inFile = SplitLines(versions.InFile);
    if (loaded == inFile)
        return; // no other copy changed this list: it is saved as this copy has it
    const std::set<AnsiString> wasLoaded(loaded.begin(), loaded.end());
    const std::set<AnsiString> isInFile(inFile.begin(), inFile.end());
    const TStringsUpdate update(list);
    const int usedIndex = used ? list.IndexOf(*used) : -1;
    for (int i = list.Count() - 1; i >= 0; --i) {
        const AnsiString entry = list.Get(i);
        if (i != usedIndex && wasLoaded.count(entry) && !isInFile.count(entry))
            list.Delete(i);
    }
    for (const AnsiString& entry : inFile)
        if (!wasLoaded.count(entry) && list.IndexOf(entry) < 0)
            list.Add(entry);
}

} // namespace

std::unique_ptr<CXmlDoc> TMainForm::OpenHistoryDocument() {
    // A folder of that name is no history file; creating the file then fails.
    if (FileExists(HistoryFileName))
        return ReadHistoryFile();
    // The first start writes the file at once, with an empty root.
    return std::make_unique<CXmlDoc>(HistoryFileName, "tvr");
}

void TMainForm::OpenHistory() {
    HistoryDoc = OpenHistoryDocument();
    // Elements missing from the file are made here and saved at the end.
    HistoryNode.reset(HistoryDoc->GetChild("history"));
    FileNameNode.reset(HistoryNode->GetChild("filename"));
    ParamsNode.reset(HistoryNode->GetChild("params"));
    WorkingDirNode.reset(HistoryNode->GetChild("workingdir"));
    LoadHistory();
}

void TMainForm::LoadHistory() {
    LoadedFileNames = FileNameNode->GetText();
    LoadedParams = ParamsNode->GetText();
    LoadedWorkingDirs = WorkingDirNode->GetText();
    // The lists fill once the window shows (MainFormFill.cpp).
    cbProgram->SetItemsLater(LoadedFileNames);
    cbParameters->SetItemsLater(LoadedParams);
    cbWorkingDir->SetItemsLater(LoadedWorkingDirs);
    SuggestionSource.HistoryLoaded(*cbProgram, LoadedFileNames);
    SuggestionSource.HistoryLoaded(*cbParameters, LoadedParams);
    SuggestionSource.HistoryLoaded(*cbWorkingDir, LoadedWorkingDirs);
}

void TMainForm::AddToHistory(TComboBox* Combo) {
    const AnsiString text = Combo->GetText();
    UsedEntries[Combo] = text;
    // An entry used again keeps its place and its first spelling.
    if (Combo->Items()->IndexOf(text) < 0)
        Combo->Items()->Insert(0, text);
}

void TMainForm::TakeOtherCopiesChanges() {
    // Several copies may run side by side, each writing its lists at the end.
    std::unique_ptr<CXmlDoc> file;
    try {
        file = ReadHistoryFile();
    } catch (const std::exception&) {
        // Gone, damaged or undecodable: this copy's lists are all there is to
        // save, and the save must still happen.
        return;
    }
    const std::unique_ptr<CXmlNode> history(file->GetChild("history"));
    const auto usedIn = [this](const TComboBox* combo) {
        const auto used = UsedEntries.find(combo);
        return used == UsedEntries.end() ? nullptr : &used->second;
    };
    TakeListChanges(*cbProgram->Items(), {LoadedFileNames, ListText(*history, "filename")},
                    usedIn(cbProgram));
    TakeListChanges(*cbParameters->Items(), {LoadedParams, ListText(*history, "params")},
                    usedIn(cbParameters));
    TakeListChanges(*cbWorkingDir->Items(), {LoadedWorkingDirs, ListText(*history, "workingdir")},
                    usedIn(cbWorkingDir));
}

void TMainForm::SaveHistory() {
    // Copies that end at the same moment take turns: each re-reads the file
    // only after the other has written it.
    const THistoryFileLock lock(WideText(HistoryFileName));
    SaveLaunchRecords();
    TakeOtherCopiesChanges();
    FileNameNode->SetText(cbProgram->Items()->GetTextStr());
    ParamsNode->SetText(cbParameters->Items()->GetTextStr());
    WorkingDirNode->SetText(cbWorkingDir->Items()->GetTextStr());
    HistoryDoc->Save();
}

void TMainForm::CloseHistory() {
    // A failed save raises here and leaves the rest to the destructor.
    SaveHistory();
    HistoryNode.reset();
    FileNameNode.reset();
    ParamsNode.reset();
    WorkingDirNode.reset();
    HistoryDoc.reset();
}

void TMainForm::ClearHistory1Click(TObject*) {
    if (MessageBoxA(Handle(), "Are you sure you want to clear the history?", "History",
                    MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    // The fields keep their texts; the emptied lists reach the file at the end.
    cbProgram->Items()->Clear();
    cbParameters->Items()->Clear();
    cbWorkingDir->Items()->Clear();
    ForgetLaunches();
}

void TMainForm::cbProgramKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift) {
    auto* combo = dynamic_cast<TComboBox*>(Sender);
    // An open suggestion list has its own keys, Shift+Delete among them.
    if (combo && SuggestionKeyDown(combo, Key, Shift))
        return;
    if (combo && PickerKeyDown(combo, Key, Shift))
        return;
    // Without an open list the key is the edit field's own: Shift+Delete cuts.
    if (!combo || Key != VK_DELETE || Shift != ssShift || !combo->DroppedDown())
        return;
    Key = 0;
    const int highlighted = combo->ItemIndex();
    if (highlighted < 0)
        return;
    // The field keeps its text; the entry that moves up takes the highlight,
    // so that the key can remove several entries one after the other.
    ForgetEntry(combo, combo->Items()->Get(highlighted));
    combo->Items()->Delete(highlighted);
    combo->HighlightListItem(std::min(highlighted, combo->Items()->Count() - 1));
}
