// suggest_bench.exe: the suggestions of the real main window over a long history.
//
//   suggest_bench.exe [entries] [runs] [programs] [records]
//
// Writes tvr.xml beside itself with `entries` (default 10000) entries in the
// program field's list, and tvrruns.xml with `records` (default 1000) launch
// records of some of them, builds the main window from it and shows it, then:
//  0. times making and merging `programs` (default 1000) programs offered by
//     name, as the catalogue does once;
//  1. ranks one keystroke with those programs offered by
//     name (TFieldSuggestions::Rank on the program field, the
//     history already folded, as for every keystroke after the first: the
//     ranking and the rows' texts) for a few typed texts, `runs` times each
//     (default 201); then the same with the launch records' preferences
//     (the weights, worked out at the first of them, and the row taken
//     looked up); then RankSuggestions alone on the same texts; then the
//     first keystroke in the field, which reads and folds the whole history
//     too, from the text the list was loaded from and, side by side, from
//     the list box after the list has changed;
//  2. shows the list once and waits for the icon worker to read its rows'
//     icons, then times a typed character from its WM_CHAR to the list
//     shown and painted with those icons (the field's change notice, the
//     ranking, the list filled, placed, shown and drawn), `runs` times,
//     against one frame at 60 Hz (16.7 ms).
// Medians in milliseconds. The lists are not written back.
#include "app/LaunchRecordsFile.h"
#include "app/MainFormCPP.h"
#include "winsys/WideText.h"

#include "bench/BenchTiming.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Varied entries of about 40 bytes: a few folders, tools and documents.
std::string Entry(int i) {
    static const char* const folders[] = {"C:\\Program Files\\", "D:\\Work\\Projects\\",
                                          "C:\\Users\\me\\Documents\\", "E:\\Tools\\bin\\"};
    static const char* const names[] = {"notepad",     "report", "build-tool", "photo_edit",
                                        "mail.client", "calc",   "setup",      "viewer"};
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s%s%05d.exe -x %d", folders[i % 4], names[(i / 4) % 8],
                  i, i % 97);
    return buffer;
}

void WriteHistory(const std::string& file, int entries) {
    DeleteFileA(file.c_str());
    CXmlDoc doc(file, "tvr");
    std::unique_ptr<CXmlNode> history(doc.GetChild("history"));
    std::string text;
    for (int i = 0; i < entries; ++i)
        text += Entry(i) + "\r\n";
    std::unique_ptr<CXmlNode> list(history->GetChild("filename"));
    list->SetText(text);
    doc.Save();
}

// `count` launch records of every tenth entry, used from once to ten times in
// the last weeks, and a row taken for a few texts.
void WriteRecords(const std::string& file, int count) {
    TLaunchRecords records(&TMainForm::FoldedRecordText);
    const TUtcSeconds now = UtcNow();
    for (int i = 0; i < count; ++i)
        records.AddRecord({{Entry(i * 10), "-x " + std::to_string(i % 7), "C:\\Temp"},
                           static_cast<std::uint32_t>(1 + i % 10),
                           now - i * 3600});
    records.Took({"report 12", TTakenKind::HistoryEntry, Entry(1241), now});
    records.Took({"n", TTakenKind::HistoryEntry, Entry(4000), now});
    DeleteFileA(file.c_str());
    SaveLaunchRecordsFile(file, records);
}

struct TDeleteWithoutSaving {
    void operator()(TMainForm* form) const {
        form->OnDestroy = nullptr;
        delete form;
    }
};
using TWindow = std::unique_ptr<TMainForm, TDeleteWithoutSaving>;

void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// `count` programs as the catalogue offers them: names of a few words, most
// of them with a target of another name.
TProgramList MakePrograms(int count) {
    // Some glued words and some punctuation, as real names have them.
    static const wchar_t* const words[] = {L"Report", L"PhotoStudio", L"Note",   L"Mail-Client",
                                           L"Build",  L"Viewer",      L"Studio", L"MediaPlayer",
                                           L"Tool",   L"Pad"};
    std::vector<TProgram> found;
    for (int i = 0; i < count; ++i) {
        TShortcutFile link;
        link.Path = std::wstring(L"C:\\Start\\") + words[i % 10] + L" " + words[(i / 10) % 10] +
                    L" " + std::to_wstring(i) + L".lnk";
        link.IsShellLink = true;
        link.Target = L"C:\\Program Files\\Vendor\\app" + std::to_wstring(i) + L".exe";
        found.push_back(ShortcutProgram(TProgramSource::UserStartMenu, link));
    }
    return MergePrograms(std::move(found),
                         [](const std::wstring& text) { return FoldedText(text); });
}

// Times `rank` for `text`, `runs` times, and prints the rows it gave with the
// median, least and most time (ms). Only the call is timed.
void TimeTyped(const char* text, int runs, const std::function<size_t(const char*)>& rank) {
    std::vector<double> times;
    size_t rows = 0;
    for (int run = 0; run < runs; ++run) {
        const double start = bench::NowMs();
        rows = rank(text);
        times.push_back(bench::NowMs() - start);
    }
    std::printf("%-34s %6zu %9.3f %9.3f %9.3f\n", text, rows, bench::Median(times),
                *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()));
}

void TimeRanking(TMainForm& form, int runs, int programCount) {
    TComboBox& field = *form.cbProgram;
    // The programs merged and made ready for matching, as the catalogue's
    // thread does once when they arrive.
    std::vector<double> preparing;
    for (int run = 0; run < 11; ++run) {
        const double start = bench::NowMs();
        MakePrograms(programCount);
        preparing.push_back(bench::NowMs() - start);
    }
    std::printf(
        "%d programs made and merged (on the catalogue's thread), 11 runs: median %.3f ms\n",
        programCount, bench::Median(preparing));
    const TProgramList programs = MakePrograms(programCount);
    std::printf("ranking one keystroke over %d entries and %zu programs, %d runs each (ms)\n",
                field.Items()->Count(), programs.Programs.size(), runs);
    std::printf("%-34s %6s %9s %9s %9s\n", "typed", "rows", "median", "min", "max");
    // A letter, a word's beginning, two words, initials, glued beginnings,
    // letters in order, a typo, a path, nothing.
    const char* const typed[] = {"n",        "note",   "report 12",
                                 "work pro", "mp",     "phstu",
                                 "rpt",      "reprot", "c:\\program files\\no",
                                 "zzz"};
    // Each text is typed into the field once, untimed; then `rank` is timed.
    const auto timeEach = [&typed, &field, runs](const std::function<size_t(const char*)>& rank) {
        for (const char* text : typed) {
            field.SetText(text);
            TimeTyped(text, runs, rank);
        }
    };
    timeEach([&](const char*) {
        return form.SuggestionSource.Rank(field, TFolderSuggestions::FilesAndFolders, &programs)
            .size();
    });
    // The same keystrokes with what the launch records prefer.
    std::printf("with the %zu launch records' preferences (weights and the row taken):\n",
                form.Records().Records().size());
    timeEach([&](const char*) {
        const TFieldRecords records{&form.Records(), TLaunchField::Program, L"", UtcNow()};
        const TRankPreferences preferences =
            form.RecordPreferences.For(records, form.SuggestionSource.FoldedHistory(field),
                                       &programs, TMainForm::FoldedRecordText(field.GetText()));
        return form.SuggestionSource
            .Rank(field, TFolderSuggestions::FilesAndFolders, &programs, preferences)
            .size();
    });
    // The ranking alone, over the folded history, as the keystroke's share.
    std::vector<std::wstring> folded;
    for (int i = 0; i < field.Items()->Count(); ++i)
        folded.push_back(FoldedText(WideText(field.Items()->Get(i))));
    std::printf("RankSuggestions alone (the folded history ranked, no texts fetched):\n");
    std::map<std::string, std::wstring> foldedTyped; // folded before, as the field does
    for (const char* text : typed)
        foldedTyped[text] = FoldedText(WideText(text));
    timeEach([&](const char* text) {
        return RankSuggestions({folded, programs.Texts, {}}, foldedTyped[text],
                               TFieldSuggestions::MostRows)
            .size();
    });
    // The first keystroke reads the history from the text it was loaded
    // from; once the list has changed (one entry removed), from the list box,
    // entry by entry, as every first keystroke did before.
    const auto timeFirstKeystroke = [&form, &field, &programs] {
        std::vector<double> times;
        for (int run = 0; run < 21; ++run) {
            form.SuggestionSource.ForgetHistories();
            const double start = bench::NowMs();
            form.SuggestionSource.Rank(field, TFolderSuggestions::FilesAndFolders, &programs);
            times.push_back(bench::NowMs() - start);
        }
        return bench::Median(times);
    };
    const double fromLoadedText = timeFirstKeystroke();
    // The same with the records' weights of the whole history and of the
    // programs worked out too, as at a field's first keystroke.
    std::vector<double> weighted;
    for (int run = 0; run < 21; ++run) {
        form.SuggestionSource.ForgetHistories();
        TRecordPreferences fresh(&TFieldSuggestions::ComparedText);
        const double start = bench::NowMs();
        const TFieldRecords records{&form.Records(), TLaunchField::Program, L"", UtcNow()};
        form.SuggestionSource.Rank(field, TFolderSuggestions::FilesAndFolders, &programs,
                                   fresh.For(records, form.SuggestionSource.FoldedHistory(field),
                                             &programs,
                                             TMainForm::FoldedRecordText(field.GetText())));
        weighted.push_back(bench::NowMs() - start);
    }
    field.Items()->Delete(field.Items()->Count() - 1);
    const double fromListBox = timeFirstKeystroke();
    std::printf("first keystroke in the field (reads and folds the history too), 21 runs "
                "each: median %.3f from the loaded text, %.3f from the list box (ratio %.2f); "
                "%.3f from the loaded text with the records' weights worked out\n",
                fromLoadedText, fromListBox, fromLoadedText / fromListBox, bench::Median(weighted));
}

HWND EditOf(const TComboBox& field) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(field.Handle(), &info) ? info.hwndItem : nullptr;
}

// Times `runs` typed characters, each after the field was given the same
// text; from the character's WM_CHAR until the list is shown and painted.
// `fromClosed`: the list is closed before each character (it appears), else
// it stays open from the previous one (it is filled anew).
std::vector<double> TimeTyping(TMainForm& form, int runs, bool fromClosed, int& shown) {
    TComboBox& field = *form.cbProgram;
    HWND edit = EditOf(field);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        field.SetText("D:\\Work\\Projects\\report");
        SendMessageW(edit, EM_SETSEL, 24, 24);
        if (fromClosed && form.Suggestions)
            form.Suggestions->Close();
        PumpMessages();
        const double start = bench::NowMs();
        SendMessageW(edit, WM_CHAR, L'0', 0);
        if (form.Suggestions && form.Suggestions->Shown()) {
            // Drawn now: what the next frame shows.
            RedrawWindow(form.Suggestions->Window(), nullptr, nullptr,
                         RDW_UPDATENOW | RDW_ALLCHILDREN);
            ++shown;
        }
        times.push_back(bench::NowMs() - start);
    }
    return times;
}

// The rows shown whose icon is kept.
int RowsWithIcons(TMainForm& form) {
    int with = 0;
    const int rows = form.Suggestions ? form.Suggestions->Count() : 0;
    for (int row = 0; row < rows; ++row)
        with += form.SuggestionIcons.IconOf(row) != nullptr;
    return with;
}

// The first typed character shows the rows with empty icon places; the
// icon worker reads their icons meanwhile. Waits for all of them.
void ReadIcons(TMainForm& form) {
    int unused = 0;
    TimeTyping(form, 1, true, unused);
    const double start = bench::NowMs();
    const int rows = form.Suggestions ? form.Suggestions->Count() : 0;
    while (RowsWithIcons(form) < rows && bench::NowMs() - start < 20000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        PumpMessages();
    }
    std::printf("the icons of the %d rows read on the worker after the first showing: %.1f ms "
                "(%d of them)\n",
                rows, bench::NowMs() - start, RowsWithIcons(form));
}

int TimeShowing(TMainForm& form, int runs) {
    SetForegroundWindow(form.Handle());
    PumpMessages();
    form.cbProgram->SetFocus();
    PumpMessages();
    ReadIcons(form);
    int shown = 0;
    const std::vector<double> appearing = TimeTyping(form, runs, true, shown);
    const std::vector<double> refilling = TimeTyping(form, runs, false, shown);
    std::printf("a typed character until the list (%zu rows, %d with their icon kept) is shown "
                "and painted, %d runs each (ms); one frame at 60 Hz is 16.7\n",
                TFieldSuggestions::MostRows, RowsWithIcons(form), runs);
    std::printf("%-34s %9s %9s %9s\n", "", "median", "min", "max");
    for (const auto& [name, times] : {std::make_pair("list closed before (it appears)", appearing),
                                      std::make_pair("list open (filled anew)", refilling)})
        std::printf("%-34s %9.3f %9.3f %9.3f\n", name, bench::Median(times),
                    *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()));
    return shown == 2 * runs ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const int entries = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 201;
    const int programs = argc > 3 ? std::atoi(argv[3]) : 1000;
    const int records = argc > 4 ? std::atoi(argv[4]) : 1000;
    try {
        WriteHistory(HistoryFileName, entries);
        WriteRecords(LaunchRecordsFileName, records);
        const TWindow form(new TMainForm(nullptr));
        form->Show();
        PumpMessages();
        TimeRanking(*form, runs, programs);
        return TimeShowing(*form, runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
