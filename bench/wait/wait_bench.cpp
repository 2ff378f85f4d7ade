// wait_bench.exe: starts each given build of tovarun.exe in wait mode on a
// sleeping helper, and measures
//   - the processor time tovarun.exe uses while it waits (all its threads, as
//     the host kernel counts them: Wine does not report another process's
//     times), as a share of one core;
//   - the time from the helper's end until the waiting window is hidden (the
//     wait loop has seen the end), until the main window is hidden, and until
//     the process has exited;
//   - the time from a click on "E&xit Tovarun" (posted to the button) until
//     the waiting window is hidden: how soon the loop handles a message.
//
//   wait_bench.exe <cpu runs> <wait s> <latency runs> sleeper=<exe> <name>=<exe> ...
//
// Each run copies the build into a fresh folder. The builds take turns run by
// run, so a noisy moment hits all of them alike. CPU runs wait <wait s>;
// latency runs wait 1 s and measure only the end; as many runs again end the
// wait by the Exit button.
#include "AppProcess.h"
#include "Poll.h"
#include "Processes.h"
#include "TestFolder.h"
#include "WindowQuery.h"

#include "bench/BenchTiming.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ui;

constexpr DWORD kTimeoutMs = 60000;

struct Build {
    std::string name;
    std::string exe;
    std::vector<double> cpuPercent;
    std::vector<double> waitEndedMs; // the waiting window hidden
    std::vector<double> hiddenMs;    // the main window hidden
    std::vector<double> exitedMs;
    std::vector<double> exitClickMs; // the Exit click until the waiting window is hidden
};

// How a run ends the wait.
enum class Ending { HelperEnds, ExitClicked };

std::string readText(const std::string& path) {
    std::string text;
    readWholeFile(path, text);
    return text;
}

// The host's /proc, seen through Wine's drive Z:.
const char kProc[] = "Z:\\proc\\";

// The host process id of the Wine process whose command line holds `marker`.
std::string hostProcessWith(const std::string& marker) {
    std::string found;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((std::string(kProc) + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        const std::string name = entry.cFileName;
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (readText(kProc + name + "\\cmdline").find(marker) != std::string::npos)
            found = name;
    } while (found.empty() && FindNextFileA(search, &entry));
    FindClose(search);
    return found;
}

// Nanoseconds of processor time of all threads of a host process so far.
double hostCpuNs(const std::string& hostPid) {
    double total = 0;
    const std::string tasks = kProc + hostPid + "\\task\\";
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((tasks + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return -1;
    do {
        const std::string name = entry.cFileName;
        if (name.find_first_not_of("0123456789") == std::string::npos)
            total += std::atof(
                readText(tasks + name + "\\schedstat").c_str()); // first field: ns on a CPU
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return total;
}

HWND comboAtTop(HWND form) {
    HWND best = nullptr;
    for (HWND child : childWindows(form))
        if (lstrcmpiA(windowClass(child).c_str(), "ComboBox") == 0 &&
            (!best || boundsInParent(child).top < boundsInParent(best).top))
            best = child;
    return best;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "wait_bench: %s\n", what.c_str());
    std::exit(1);
}

// One wait of `waitMs` on a sleeper in a fresh copy of the build.
void measureOnce(Build& build, const std::string& sleeperExe, DWORD waitMs, bool measureCpu,
                 Ending ending) {
    TestFolder folder;
    const std::string exe = folder.copyIn(build.exe, "tovarun.exe");
    const std::string sleeper = folder.copyIn(sleeperExe, "sleeper.exe");
    const std::string eventName = "TovarunWaitBench-" + std::to_string(GetCurrentProcessId());
    HANDLE endEvent = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    const std::string record = folder.file("sleeper.txt");
    AppProcess program(exe, quoteArgument(exe), folder.path(),
                       {"TOVARUN_SLEEPER_EVENT=" + eventName, "TOVARUN_SLEEPER_OUT=" + record});
    const HWND form = waitForFormWindow(program.id(), "Tovarun", kTimeoutMs);
    if (!form || !program.waitForInputIdle(kTimeoutMs))
        fail(build.name + ": no main window");
    SendMessageA(comboAtTop(form), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(sleeper.c_str()));
    SendMessageA(findChild(form, "Button", "&Wait for program to close"), BM_CLICK, 0, 0);
    PostMessageA(findChild(form, "Button", "&OK"), BM_CLICK, 0, 0);

    const auto started = waitForStartRecord(record, kTimeoutMs);
    if (started.empty())
        fail(build.name + ": the sleeper did not start");
    WatchedProcess sleeperProcess(std::stoul(started.at("pid")));
    const HWND waitingWindow = waitForFormWindow(program.id(), "Waiting", kTimeoutMs);
    if (!waitingWindow)
        fail(build.name + ": no waiting window");
    const std::string hostPid = hostProcessWith(exe);
    if (measureCpu && hostPid.empty())
        fail(build.name + ": tovarun.exe not found in the host's process list");

    Sleep(300); // let the start settle
    const double cpuBefore = measureCpu ? hostCpuNs(hostPid) : 0;
    const double before = bench::NowMs();
    Sleep(waitMs);
    if (measureCpu) {
        const double cpuNs = hostCpuNs(hostPid) - cpuBefore;
        build.cpuPercent.push_back(100.0 * cpuNs / ((bench::NowMs() - before) * 1e6));
    }

    if (ending == Ending::ExitClicked) {
        const HWND exitButton = findChild(waitingWindow, "Button", "E&xit Tovarun");
        const double clicked = bench::NowMs();
        PostMessageA(exitButton, BM_CLICK, 0, 0);
        while (IsWindowVisible(waitingWindow) && bench::NowMs() - clicked < kTimeoutMs)
            Sleep(1);
        build.exitClickMs.push_back(bench::NowMs() - clicked);
        DWORD exitCode = 0;
        if (!program.waitForExit(kTimeoutMs, exitCode))
            fail(build.name + ": tovarun.exe did not end after Exit");
        CloseHandle(endEvent);
        return; // the sleeper, still running, is ended by its watcher
    }
    SetEvent(endEvent);
    DWORD sleeperExit = 0;
    if (!sleeperProcess.waitForExit(kTimeoutMs, sleeperExit))
        fail(build.name + ": the sleeper did not end");
    const double helperEnded = bench::NowMs();
    double waitEnded = -1;
    while (IsWindowVisible(form) && !program.hasEnded() &&
           bench::NowMs() - helperEnded < kTimeoutMs) {
        if (waitEnded < 0 && !IsWindowVisible(waitingWindow))
            waitEnded = bench::NowMs() - helperEnded;
        Sleep(1);
    }
    build.hiddenMs.push_back(bench::NowMs() - helperEnded);
    build.waitEndedMs.push_back(waitEnded < 0 ? build.hiddenMs.back() : waitEnded);
    DWORD exitCode = 0;
    if (!program.waitForExit(kTimeoutMs, exitCode))
        fail(build.name + ": tovarun.exe did not end");
    build.exitedMs.push_back(bench::NowMs() - helperEnded);
    CloseHandle(endEvent);
}

double quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

double median(const std::vector<double>& values) {
    return quantile(values, 0.5);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: wait_bench <cpu runs> <wait s> <latency runs> "
                             "sleeper=<exe> <name>=<exe> [<name>=<exe> ...]\n");
        return 2;
    }
    const int cpuRuns = std::atoi(argv[1]);
    const DWORD waitMs = static_cast<DWORD>(std::atoi(argv[2])) * 1000;
    const int latencyRuns = std::atoi(argv[3]);
    std::string sleeper;
    std::vector<Build> builds;
    for (int i = 4; i < argc; ++i) {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        if (argument.substr(0, equals) == "sleeper") {
            sleeper = argument.substr(equals + 1);
        } else {
            Build build;
            build.name = argument.substr(0, equals);
            build.exe = argument.substr(equals + 1);
            builds.push_back(build);
        }
    }
    if (sleeper.empty() || builds.empty())
        fail("a sleeper and at least one build are needed");

    // Turns alternate in order too, so neither build always goes first.
    auto eachBuild = [&](int round, auto&& run) {
        for (size_t i = 0; i < builds.size(); ++i)
            run(builds[round % 2 ? builds.size() - 1 - i : i]);
    };
    for (int round = 0; round < cpuRuns; ++round)
        eachBuild(round, [&](Build& build) {
            measureOnce(build, sleeper, waitMs, true, Ending::HelperEnds);
        });
    for (int round = 0; round < latencyRuns; ++round) {
        eachBuild(round, [&](Build& build) {
            measureOnce(build, sleeper, 1000, false, Ending::HelperEnds);
        });
        eachBuild(round, [&](Build& build) {
            measureOnce(build, sleeper, 1000, false, Ending::ExitClicked);
        });
    }

    std::printf("CPU: %d runs each of a %lu s wait; helper's end: %d runs each; Exit click: %d "
                "runs each; builds alternating\n",
                cpuRuns, waitMs / 1000, cpuRuns + latencyRuns, latencyRuns);
    std::printf("times in ms from the helper's end; CPU as %% of one core while waiting\n");
    std::printf("helper's end until: wait = waiting window hidden, main = main window hidden,\n"
                "exit = process ended; click = Exit clicked until the waiting window hidden\n");
    std::printf("%-10s %8s %8s | %9s %6s %6s | %9s %6s %6s | %9s | %9s %6s %6s\n", "build",
                "CPU med", "CPU max", "wait med", "p10", "p90", "main med", "p10", "p90",
                "exit med", "click med", "p10", "p90");
    for (const Build& build : builds)
        std::printf("%-10s %8.3f %8.3f | %9.1f %6.1f %6.1f | %9.1f %6.1f %6.1f | %9.1f | %9.1f "
                    "%6.1f %6.1f\n",
                    build.name.c_str(), median(build.cpuPercent), quantile(build.cpuPercent, 1.0),
                    median(build.waitEndedMs), quantile(build.waitEndedMs, 0.1),
                    quantile(build.waitEndedMs, 0.9), median(build.hiddenMs),
                    quantile(build.hiddenMs, 0.1), quantile(build.hiddenMs, 0.9),
                    median(build.exitedMs), median(build.exitClickMs),
                    quantile(build.exitClickMs, 0.1), quantile(build.exitClickMs, 0.9));
    const Build& first = builds.front();
    for (size_t i = 1; i < builds.size(); ++i) {
        const Build& other = builds[i];
        std::printf(
            "ratio %s/%s (medians): CPU %.2f, wait %.2f, main %.2f, exit %.2f, click %.2f\n",
            other.name.c_str(), first.name.c_str(),
            median(other.cpuPercent) / median(first.cpuPercent),
            median(other.waitEndedMs) / median(first.waitEndedMs),
            median(other.hiddenMs) / median(first.hiddenMs),
            median(other.exitedMs) / median(first.exitedMs),
            median(other.exitClickMs) / median(first.exitClickMs));
    }
    return 0;
}
