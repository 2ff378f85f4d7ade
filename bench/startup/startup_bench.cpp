// startup_bench.exe: starts each given program many times, in turn, and
// measures the time from CreateProcess until its window is visible and
// WaitForInputIdle has returned, and its peak working set; then closes it.
//
//   startup_bench.exe <runs> <name>=<exe>[+<file>...] [<name>=<exe>[+<file>...] ...]
//
// The first program is the one measured; every other is compared with it.
// Each program runs from a copy in a fresh folder, so files it writes beside
// itself (a history file) stay out of the build tree; the files named after
// "+" are copied beside it first, under their own names.
#include "bench/BenchTiming.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Program {
    std::string name;
    std::string path; // the copy that is started
    std::vector<double> visibleMs;
    std::vector<double> readyMs;
    std::vector<double> peakWorkingSetKb;
};

struct Run {
    double visibleMs = 0; // until a window of the process is visible
    double readyMs = 0;   // until, besides, WaitForInputIdle has returned
    double peakWorkingSetKb = 0;
};

struct WindowSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK findVisibleWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->pid && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND visibleWindowOf(DWORD pid) {
    WindowSearch search{pid, nullptr};
    EnumWindows(findVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string toWindowsPath(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path[0] == '\\' ? "Z:" + path : path; // a host path under Wine
}

// Copies `source` into a fresh folder of its own; returns the copy's path.
std::string copyToFreshFolder(const std::string& source, const std::string& name) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder =
        std::string(temp) + "startup-bench-" + std::to_string(GetCurrentProcessId()) + "-" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string target = folder + "\\" + source.substr(source.find_last_of("\\/") + 1);
    if (!CopyFileA(toWindowsPath(source).c_str(), target.c_str(), FALSE)) {
        std::fprintf(stderr, "cannot copy %s\n", source.c_str());
        std::exit(2);
    }
    return target;
}

std::vector<std::string> splitAtPlus(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t plus; (plus = text.find('+', start)) != std::string::npos; start = plus + 1)
        parts.push_back(text.substr(start, plus - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Copies `source` beside the program copy `exePath`, under its own name.
void copyBeside(const std::string& exePath, const std::string& source) {
    const std::string folder = exePath.substr(0, exePath.find_last_of('\\'));
    const std::string target = folder + "\\" + source.substr(source.find_last_of("\\/") + 1);
    if (!CopyFileA(toWindowsPath(source).c_str(), target.c_str(), FALSE)) {
        std::fprintf(stderr, "cannot copy %s\n", source.c_str());
        std::exit(2);
    }
}

// Removes a program's fresh folder with the files in it (its copy, a history file).
void removeFreshFolder(const std::string& exePath) {
    std::string folder = exePath.substr(0, exePath.find_last_of('\\'));
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((folder + "\\" + entry.cFileName).c_str());
        } while (FindNextFileA(search, &entry));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

bool startAndMeasure(const Program& program, Run& run) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::string commandLine = "\"" + program.path + "\"";
    std::string folder = program.path.substr(0, program.path.find_last_of('\\'));

    const double start = bench::NowMs();
    if (!CreateProcessA(program.path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &info))
        return false;
    HWND window = nullptr;
    while (!(window = visibleWindowOf(info.dwProcessId)) && bench::NowMs() - start < 60000)
        Sleep(1);
    run.visibleMs = bench::NowMs() - start;
    const bool ready = window && WaitForInputIdle(info.hProcess, 60000) == 0;
    if (!ready)
        std::fprintf(stderr, "%s: %s after %.0f ms\n", program.name.c_str(),
                     window ? "not input-idle" : "no visible window", bench::NowMs() - start);
    run.readyMs = bench::NowMs() - start;

    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(info.hProcess, &counters, sizeof counters))
        run.peakWorkingSetKb = static_cast<double>(counters.PeakWorkingSetSize) / 1024.0;

    if (window)
        PostMessageA(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info.hProcess, 20000) != WAIT_OBJECT_0) {
        TerminateProcess(info.hProcess, 1);
        WaitForSingleObject(info.hProcess, 5000);
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return ready;
}

// The median of a[i] / b[i]: each round's programs run back to back under much
// the same load, so the ratio within a round drifts less than the ratio of the
// two medians when the machine is shared.
double pairedRatio(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (b[i] > 0)
            ratios.push_back(a[i] / b[i]);
    return bench::Median(ratios);
}

// The value below which the share `q` of the samples lies (nearest rank).
double quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench <runs> <name>=<exe>[+<file>...] ...\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        std::string argument = argv[i];
        size_t equals = argument.find('=');
        Program program;
        program.name = argument.substr(0, equals);
        const std::vector<std::string> parts = splitAtPlus(argument.substr(equals + 1));
        program.path = copyToFreshFolder(parts[0], program.name);
        for (size_t part = 1; part < parts.size(); ++part)
            copyBeside(program.path, parts[part]);
        programs.push_back(program);
    }

    // One start of each first, unmeasured: loads Wine's and the system's files
    // into the cache so that the first program measured is not the one to pay.
    for (Program& program : programs) {
        Run warmUp;
        startAndMeasure(program, warmUp);
    }
    // Each round starts with the next program, so that no program always runs
    // right after the same other one (a closing process still loads the machine).
    for (int round = 0; round < runs; ++round)
        for (size_t turn = 0; turn < programs.size(); ++turn) {
            Program& program = programs[(static_cast<size_t>(round) + turn) % programs.size()];
            Run run;
            if (!startAndMeasure(program, run)) {
                std::fprintf(stderr, "%s: no window or not idle in round %d\n",
                             program.name.c_str(), round);
                for (const Program& each : programs)
                    removeFreshFolder(each.path);
                return 1;
            }
            program.visibleMs.push_back(run.visibleMs);
            program.readyMs.push_back(run.readyMs);
            program.peakWorkingSetKb.push_back(run.peakWorkingSetKb);
        }

    std::printf("%d runs each, alternating, after one warm-up start each\n", runs);
    std::printf("ready = window visible and input-idle; visible = window visible\n");
    std::printf("%-10s %10s %8s %8s %8s %8s %11s %12s\n", "program", "ready med", "p25", "p75",
                "min", "max", "visible med", "peak WS KB");
    for (const Program& program : programs) {
        const std::vector<double>& ready = program.readyMs;
        std::printf("%-10s %10.1f %8.1f %8.1f %8.1f %8.1f %11.1f %12.0f\n", program.name.c_str(),
                    bench::Median(ready), quantile(ready, 0.25), quantile(ready, 0.75),
                    quantile(ready, 0.0), quantile(ready, 1.0), bench::Median(program.visibleMs),
                    bench::Median(program.peakWorkingSetKb));
    }
    const Program& measured = programs.front();
    for (size_t i = 1; i < programs.size(); ++i) {
        const Program& other = programs[i];
        std::printf("%s / %s: ready median ratio %.3f, visible median ratio %.3f, "
                    "peak working set ratio %.3f\n",
                    measured.name.c_str(), other.name.c_str(),
                    bench::Median(measured.readyMs) / bench::Median(other.readyMs),
                    bench::Median(measured.visibleMs) / bench::Median(other.visibleMs),
                    bench::Median(measured.peakWorkingSetKb) /
                        bench::Median(other.peakWorkingSetKb));
        std::printf("%s / %s, round by round (median of the ratios): ready %.3f, visible %.3f, "
                    "peak working set %.3f\n",
                    measured.name.c_str(), other.name.c_str(),
                    pairedRatio(measured.readyMs, other.readyMs),
                    pairedRatio(measured.visibleMs, other.visibleMs),
                    pairedRatio(measured.peakWorkingSetKb, other.peakWorkingSetKb));
    }
    for (const Program& program : programs)
        removeFreshFolder(program.path);
    return 0;
}
