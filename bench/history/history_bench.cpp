// history_bench.exe: the history lists of the real main window.
//
//   history_bench.exe [entries] [runs]
//       Times the building of the main window (its constructor, which reads the
//       history file and fills the lists) over three lists of `entries`
//       (default 10000) against three empty lists, alternating; then builds it
//       over the long lists and times single AddToHistory calls on cbProgram: a
//       text that is not in the list yet (the whole list is searched, then the
//       text goes on top) and one that differs from the last item only in
//       case (searched to the end; nothing changes). `runs` calls of each
//       (default 201); medians in milliseconds.
//   history_bench.exe --write <file> <entries>
//       Writes a history file of three lists of `entries` items of about 40
//       bytes each, as run.sh needs for the start-up benchmark.
#include "app/MainFormCPP.h"
#include "classlib/Application.h"

#include "bench/BenchTiming.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kTags[3] = {"filename", "params", "workingdir"};

// Entries like "C:\Program Files\ToolF\progr000012345.exe": 41 bytes, with an
// ampersand now and then so that the file holds references too.
std::string Entry(int list, int i) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "C:\\Program Files\\Tool%c\\prog%c%09d.exe", "FPW"[list],
                  i % 16 == 0 ? '&' : 'r', i);
    return buffer;
}

void WriteHistory(const std::string& file, int entries) {
    DeleteFileA(file.c_str());
    CXmlDoc doc(file, "tvr");
    std::unique_ptr<CXmlNode> history(doc.GetChild("history"));
    for (int list = 0; list < 3; ++list) {
        std::string text;
        for (int i = 0; i < entries; ++i)
            text += Entry(list, i) + "\r\n";
        std::unique_ptr<CXmlNode> node(history->GetChild(kTags[list]));
        node->SetText(text);
    }
    doc.Save();
}

// The main window, made as the program makes it, and deleted without its
// OnDestroy so that the lists are not written back.
struct TDeleteWithoutSaving {
    void operator()(TMainForm* form) const {
        form->OnDestroy = nullptr;
        delete form;
    }
};
using TWindow = std::unique_ptr<TMainForm, TDeleteWithoutSaving>;

TWindow BuildWindow() {
    return TWindow(new TMainForm(nullptr));
}

void TimeBuilding(int entries, int runs) {
    std::vector<double> full, empty, reading, filling;
    for (int run = 0; run < runs; ++run)
        for (int listed : {entries, 0}) {
            WriteHistory(HistoryFileName, listed);
            double start = bench::NowMs();
            const TWindow form = BuildWindow();
            (listed ? full : empty).push_back(bench::NowMs() - start);
            if (!listed)
                continue;
            // The two history steps of the constructor, once more on the built window.
            start = bench::NowMs();
            form->OpenHistoryDocument();
            reading.push_back(bench::NowMs() - start);
            // Filled into empty lists, as while the window is built.
            for (TComboBox* list : {form->cbProgram, form->cbParameters, form->cbWorkingDir})
                list->Items()->Clear();
            start = bench::NowMs();
            form->LoadHistory();
            filling.push_back(bench::NowMs() - start);
        }
    std::printf("building the main window (constructor), %d runs each, alternating (ms)\n", runs);
    std::printf("  %d entries per list: median %.1f   empty lists: median %.1f   difference %.1f\n",
                entries, bench::Median(full), bench::Median(empty),
                bench::Median(full) - bench::Median(empty));
    std::printf(
        "  with %d entries: reading the file (OpenHistoryDocument) %.1f, filling the three\n"
        "  lists (LoadHistory) %.1f\n",
        entries, bench::Median(reading), bench::Median(filling));
}

// Times `runs` AddToHistory calls, each after setting the field's text.
template <class TextOf> std::vector<double> TimeAdds(TMainForm& form, int runs, TextOf textOf) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        form.cbProgram->SetText(textOf(run));
        const double start = bench::NowMs();
        form.AddToHistory(form.cbProgram);
        times.push_back(bench::NowMs() - start);
    }
    return times;
}

std::wstring Widened(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(),
                                                        static_cast<int>(text.size()), &wide[0],
                                                        static_cast<int>(wide.size()))));
    return wide;
}

// For comparison: the system's case-insensitive compare of `text` against
// every item, as a list's exact search makes it; one pass, in ms.
double TimeSystemCompares(const std::vector<std::wstring>& items, const std::string& text) {
    const std::wstring wide = Widened(text);
    int equal = 0;
    const double start = bench::NowMs();
    for (const std::wstring& item : items)
        equal += CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wide.c_str(), -1,
                                item.c_str(), -1) == CSTR_EQUAL;
    const double elapsed = bench::NowMs() - start;
    return equal >= 0 ? elapsed : 0;
}

int TimeAddToHistory(int entries, int runs) {
    WriteHistory(HistoryFileName, entries);
    const TWindow form = BuildWindow();
    TStrings* items = form->cbProgram->Items();
    const int loaded = items->Count();
    if (loaded != entries) {
        std::fprintf(stderr, "the list holds %d items, not %d\n", loaded, entries);
        return 1;
    }
    const std::vector<double> added = TimeAdds(
        *form, runs, [](int run) { return "C:\\new\\program" + std::to_string(run) + ".exe"; });
    const int afterAdding = items->Count();
    std::string last = items->Get(afterAdding - 1);
    std::transform(last.begin(), last.end(), last.begin(), [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    const std::vector<double> found = TimeAdds(*form, runs, [&](int) { return last; });
    const bool kept = items->Count() == afterAdding && items->Get(0) != last;

    std::vector<std::wstring> wideItems;
    for (int i = 0; i < afterAdding; ++i)
        wideItems.push_back(Widened(items->Get(i)));
    std::vector<double> compareNew, compareFound;
    for (int run = 0; run < 21; ++run) {
        compareNew.push_back(TimeSystemCompares(wideItems, "C:\\new\\program.exe"));
        compareFound.push_back(TimeSystemCompares(wideItems, last));
    }

    std::printf("AddToHistory on cbProgram, %d items loaded, %d calls each (ms)\n", entries, runs);
    std::printf("%-36s %8s %8s %8s\n", "", "median", "min", "max");
    std::printf("%-36s %8.4f %8.4f %8.4f\n", "new text (searched, put on top)",
                bench::Median(added), *std::min_element(added.begin(), added.end()),
                *std::max_element(added.begin(), added.end()));
    std::printf("%-36s %8.4f %8.4f %8.4f\n", "last item in other case (found)",
                bench::Median(found), *std::min_element(found.begin(), found.end()),
                *std::max_element(found.begin(), found.end()));
    std::printf("list grew by %d; the found text added nothing: %s\n", afterAdding - loaded,
                kept ? "yes" : "NO");
    std::printf("for comparison, the system's case-insensitive compare (CompareStringW) of the\n"
                "text against all %d items, median of 21 passes: new %.4f ms, found %.4f ms\n",
                afterAdding, bench::Median(compareNew), bench::Median(compareFound));
    return kept && afterAdding - loaded == runs ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--write") {
        WriteHistory(argv[2], std::atoi(argv[3]));
        return 0;
    }
    const int entries = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 201;
    Application->Initialize();
    TimeBuilding(entries, 11);
    const int result = TimeAddToHistory(entries, runs);
    DeleteFileA(HistoryFileName.c_str());
    return result;
}
