// history_bench.exe: the history lists of the real main window.
//
//   history_bench.exe [entries] [runs]
//       Times the building of the main window (its constructor, which reads the
//       history file; the lists fill after the window shows) over three lists
//       of `entries` (default 10000) against three empty lists, alternating;
//       then shows it and times, in turn, a key typed 2 ms and 30 ms after the
//       window shows (while the lists fill), after the fill, and with empty
//       lists, and how long the fill takes; then builds it over the long lists
//       and times single
//       AddToHistory calls on cbProgram: a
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
            // The history steps of the constructor, once more on the built window.
            start = bench::NowMs();
            form->OpenHistoryDocument();
            reading.push_back(bench::NowMs() - start);
            start = bench::NowMs();
            form->LoadHistory();
            filling.push_back(bench::NowMs() - start);
        }
    std::printf("building the main window (constructor), %d runs each, alternating (ms)\n", runs);
    std::printf("  %d entries per list: median %.1f   empty lists: median %.1f   difference %.1f\n",
                entries, bench::Median(full), bench::Median(empty),
                bench::Median(full) - bench::Median(empty));
    std::printf(
        "  with %d entries: reading the file (OpenHistoryDocument) %.1f, handing the three\n"
        "  texts to the lists (LoadHistory) %.2f\n",
        entries, bench::Median(reading), bench::Median(filling));
}

bool FillPending(const TMainForm& form) {
    return form.cbProgram->FillPending() || form.cbParameters->FillPending() ||
           form.cbWorkingDir->FillPending();
}

// When the key reached the edit field and when its character had been handled
// there (the field's text changed, its suggestions ranked and shown).
struct TKeyStamps {
    double Down = -1;
    double Handled = -1;
};

// The stamps of the key being timed, and the field's procedure before the
// probe: a plain subclass for the probe, as the field's own is, so that the
// probe adds no round trip of its own to each of the field's messages.
TKeyStamps* gStamps = nullptr;
WNDPROC gFieldProc = nullptr;

LRESULT CALLBACK StampKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && gStamps->Down < 0)
        gStamps->Down = bench::NowMs();
    const LRESULT result = CallWindowProcW(gFieldProc, window, message, wParam, lParam);
    if (message == WM_CHAR && gStamps->Handled < 0)
        gStamps->Handled = bench::NowMs();
    return result;
}

void Probe(HWND edit, TKeyStamps* stamps) {
    gStamps = stamps;
    gFieldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StampKey)));
}

void Unprobe(HWND edit) {
    SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gFieldProc));
    gStamps = nullptr;
}

struct TTypingJob {
    DWORD Delay;
    double* TypedAt;
};

DWORD WINAPI TypeA(LPVOID parameter) {
    const TTypingJob job = *static_cast<TTypingJob*>(parameter);
    delete static_cast<TTypingJob*>(parameter);
    Sleep(job.Delay);
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = 'A';
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    *job.TypedAt = bench::NowMs();
    SendInput(2, keys, sizeof(INPUT));
    return 0;
}

// Types the letter A as the keyboard does, `delayMs` after the call; the time
// of the input goes to `typedAt`.
HANDLE TypeLater(DWORD delayMs, double& typedAt) {
    return CreateThread(nullptr, 0, &TypeA, new TTypingJob{delayMs, &typedAt}, 0, nullptr);
}

// How a key typed in the program field is timed.
enum class TKeyCase { WhileFilling, ListsFull, ListsEmpty };

struct TKeyTimes {
    std::vector<double> Down, Handled;
};

// Shows the window as the program does, types a key `delayMs` after the
// window shows (or, for ListsFull, once the lists are full), and pumps the
// loop until the key is handled and the lists are full. The time of the fill
// goes to `fill`; true when the key was handled before the fill ended.
bool TimeKey(TKeyCase keyCase, int entries, DWORD delayMs, TKeyTimes& times,
             std::vector<double>& fill) {
    WriteHistory(HistoryFileName, keyCase == TKeyCase::ListsEmpty ? 0 : entries);
    const TWindow form = BuildWindow();
    const double shown = bench::NowMs();
    form->Show();
    form->cbProgram->SetFocus();
    double filled = -1;
    const auto pumpUntilFilled = [&] {
        while (FillPending(*form))
            Application->HandleMessage();
        filled = bench::NowMs();
    };
    if (keyCase != TKeyCase::WhileFilling)
        pumpUntilFilled();
    TKeyStamps stamps;
    HWND edit = GetFocus();
    Probe(edit, &stamps);
    double typedAt = 0;
    const HANDLE typist = TypeLater(keyCase == TKeyCase::WhileFilling ? delayMs : 0, typedAt);
    bool beforeTheEnd = false;
    while (stamps.Handled < 0 || filled < 0) {
        Application->HandleMessage();
        if (filled < 0 && !FillPending(*form)) {
            filled = bench::NowMs();
            beforeTheEnd = stamps.Handled >= 0;
        }
    }
    WaitForSingleObject(typist, INFINITE);
    CloseHandle(typist);
    Unprobe(edit);
    times.Down.push_back(stamps.Down - typedAt);
    times.Handled.push_back(stamps.Handled - typedAt);
    if (keyCase == TKeyCase::WhileFilling)
        fill.push_back(filled - shown);
    Application->ProcessMessages();
    return beforeTheEnd;
}

void TimeKeyAndFill(int entries, int runs) {
    const DWORD delays[] = {2, 30};
    TKeyTimes filling[2], full, empty;
    std::vector<double> fill, unused;
    int beforeTheEnd[2] = {0, 0};
    for (int run = 0; run < runs; ++run) {
        for (int d = 0; d < 2; ++d)
            beforeTheEnd[d] +=
                TimeKey(TKeyCase::WhileFilling, entries, delays[d], filling[d], fill);
        TimeKey(TKeyCase::ListsFull, entries, 0, full, unused);
        TimeKey(TKeyCase::ListsEmpty, entries, 0, empty, unused);
    }
    std::printf("a key typed into the program field, %d runs each, in turn (ms from the input)\n",
                runs);
    std::printf("%-44s %14s %14s %10s\n", "", "reaches field", "handled", "max hnd");
    const auto row = [](const char* name, const TKeyTimes& times) {
        std::printf("%-44s %14.2f %14.2f %10.2f\n", name, bench::Median(times.Down),
                    bench::Median(times.Handled),
                    *std::max_element(times.Handled.begin(), times.Handled.end()));
    };
    row("2 ms after the window shows, lists filling", filling[0]);
    row("30 ms after the window shows, lists filling", filling[1]);
    row("lists full (typed after the fill)", full);
    row("lists empty", empty);
    std::printf("handled before the fill ended: %d of %d (2 ms), %d of %d (30 ms); the fill of\n"
                "the three lists of %d ended %.1f ms (median) after the window was shown\n",
                beforeTheEnd[0], runs, beforeTheEnd[1], runs, entries, bench::Median(fill));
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
    TimeKeyAndFill(entries, 21);
    const int result = TimeAddToHistory(entries, runs);
    DeleteFileA(HistoryFileName.c_str());
    return result;
}
