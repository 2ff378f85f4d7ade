// suggest_bench.exe: the suggestions of the real main window over a long history.
//
//   suggest_bench.exe [entries] [runs]
//
// Writes tvr.xml beside itself with `entries` (default 10000) entries in the
// program field's list, builds the main window from it and shows it, then:
//  1. ranks one keystroke (TFieldSuggestions::Rank on the program field, the
//     history already folded, as for every keystroke after the first) for a
//     few typed texts, `runs` times each (default 201); also the first
//     keystroke, which folds the whole history;
//  2. times a typed character from its WM_CHAR to the list shown and painted
//     (the field's change notice, the ranking, the list filled, placed,
//     shown and drawn), `runs` times, against one frame at 60 Hz (16.7 ms).
// Medians in milliseconds. The lists are not written back.
#include "app/MainFormCPP.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double NowMs() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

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

void TimeRanking(TMainForm& form, int runs) {
    TComboBox& field = *form.cbProgram;
    std::printf("ranking one keystroke over %d entries, %d runs each (ms)\n",
                field.Items()->Count(), runs);
    std::printf("%-34s %6s %9s %9s %9s\n", "typed", "rows", "median", "min", "max");
    const char* const typed[] = {"n",  "note", "report 12", "work pro", "c:\\program files\\no",
                                 "zzz"};
    for (const char* text : typed) {
        field.SetText(text);
        std::vector<double> times;
        size_t rows = 0;
        for (int run = 0; run < runs; ++run) {
            const double start = NowMs();
            rows = form.SuggestionSource.Rank(field, TFolderSuggestions::FilesAndFolders).size();
            times.push_back(NowMs() - start);
        }
        std::printf("%-34s %6zu %9.3f %9.3f %9.3f\n", text, rows, Median(times),
                    *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()));
    }
    std::vector<double> first;
    for (int run = 0; run < 21; ++run) {
        form.SuggestionSource.Forget();
        const double start = NowMs();
        form.SuggestionSource.Rank(field, TFolderSuggestions::FilesAndFolders);
        first.push_back(NowMs() - start);
    }
    std::printf("first keystroke in the field (folds the history too), 21 runs: median %.3f\n",
                Median(first));
}

HWND EditOf(const TComboBox& field) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(field.Handle(), &info) ? info.hwndItem : nullptr;
}

int TimeShowing(TMainForm& form, int runs) {
    TComboBox& field = *form.cbProgram;
    field.SetFocus();
    HWND edit = EditOf(field);
    std::vector<double> times;
    int shown = 0;
    for (int run = 0; run < runs; ++run) {
        field.SetText("D:\\Work\\Projects\\report");
        SendMessageW(edit, EM_SETSEL, 24, 24);
        if (form.Suggestions)
            form.Suggestions->Close();
        PumpMessages();
        const double start = NowMs();
        SendMessageW(edit, WM_CHAR, L'1', 0);
        if (form.Suggestions && form.Suggestions->Shown()) {
            // Drawn now: what the next frame shows.
            RedrawWindow(form.Suggestions->Window(), nullptr, nullptr,
                         RDW_UPDATENOW | RDW_ALLCHILDREN);
            ++shown;
        }
        times.push_back(NowMs() - start);
    }
    std::printf("a typed character to the list shown and painted, %d runs (ms): median %.3f, "
                "min %.3f, max %.3f; shown %d times; one frame at 60 Hz is 16.7\n",
                runs, Median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), shown);
    return shown == runs ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const int entries = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 201;
    try {
        WriteHistory(HistoryFileName, entries);
        const TWindow form(new TMainForm(nullptr));
        form->Show();
        PumpMessages();
        TimeRanking(*form, runs);
        return TimeShowing(*form, runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
