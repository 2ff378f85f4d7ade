// The history lists: read from tvr.xml when the window is built, grown by
// each successful launch, emptied on request, written back at the end.
#include "app/MainFormCPP.h"

#include "app/HistoryEncoding.h"

#include "classlib/Application.h"
#include "classlib/SysUtils.h"

// Always beside the executable, whatever the current directory.
AnsiString HistoryFileName = ExtractFilePath(TApplication::ExeName()) + "tvr.xml";

std::unique_ptr<CXmlDoc> TMainForm::OpenHistoryDocument() {
    // A folder of that name is no history file; creating the file then fails.
    // A file of an older version, in the legacy code page, is read as UTF-8.
    if (FileExists(HistoryFileName))
        return std::make_unique<CXmlDoc>(HistoryFileName, HistoryTextAsUtf8);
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
    cbProgram->Items()->SetTextStr(FileNameNode->GetText());
    cbParameters->Items()->SetTextStr(ParamsNode->GetText());
    cbWorkingDir->Items()->SetTextStr(WorkingDirNode->GetText());
}

void TMainForm::AddToHistory(TComboBox* Combo) {
    const AnsiString text = Combo->GetText();
    // An entry used again keeps its place and its first spelling.
    if (Combo->Items()->IndexOf(text) < 0)
        Combo->Items()->Insert(0, text);
}

void TMainForm::SaveHistory() {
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
}
