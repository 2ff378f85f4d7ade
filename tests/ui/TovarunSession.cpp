#include "TovarunSession.h"

#include "Input.h"
#include "Poll.h"
#include "Processes.h"
#include "WindowQuery.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace ui {

namespace {

size_t indexOf(Control which) {
    return static_cast<size_t>(which);
}

// Captions of the buttons and check boxes, by which they are found.
struct CaptionedControl {
    Control control;
    const char* className;
    const char* caption;
};
const CaptionedControl kCaptioned[] = {
    {Control::Cancel, "Button", "&Cancel"},
    {Control::Ok, "Button", "&OK"},
    {Control::Menu, "Button", "&Menu"},
    {Control::Verify, "Button", "&Verify file/paths"},
    {Control::Wait, "Button", "&Wait for program to close"},
    {Control::Console, "Button", "Run as &Console Program"},
};

// A program copied into the folder unless it is there: a copy that runs
// cannot be replaced.
std::string copyInOnce(const TestFolder& folder, const char* source, const std::string& name) {
    const std::string target = folder.file(name);
    if (GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES)
        return target;
    return folder.copyIn(source, name);
}

} // namespace

const char* toString(Control control) {
    static const char* const names[kControlCount] = {
        "Button2 (Cancel)", "Button1 (OK)", "btnMenu", "cbProgram",   "cbParameters",
        "cbWorkingDir",     "chVerify",     "chWait",  "chConsoleApp"};
    return names[indexOf(control)];
}

TovarunSession::TovarunSession(const std::string& arguments,
                               const std::vector<std::string>& extraEnvironment)
    : folder_(std::make_shared<TestFolder>()) {
    start(arguments, extraEnvironment);
}

TovarunSession::TovarunSession(std::shared_ptr<TestFolder> folder, const std::string& arguments,
                               const std::vector<std::string>& extraEnvironment)
    : folder_(std::move(folder)) {
    start(arguments, extraEnvironment);
}

TovarunSession::TovarunSession(std::shared_ptr<TestFolder> folder,
                               const std::function<void(TovarunSession&)>& atOnce)
    : folder_(std::move(folder)) {
    start("", {}, atOnce);
}

void TovarunSession::start(const std::string& arguments,
                           const std::vector<std::string>& extraEnvironment,
                           const std::function<void(TovarunSession&)>& atOnce) {
    // A folder that serves several runs, also at the same time, has them already.
    const std::string exe = copyInOnce(*folder_, TOVARUN_EXE_PATH, "tovarun.exe");
    copyInOnce(*folder_, PROBE_EXE_PATH, "probe.exe");
    copyInOnce(*folder_, SLEEPER_EXE_PATH, "sleeper.exe");
    std::vector<std::string> environment = extraEnvironment;
    environment.push_back("TOVARUN_PROBE_OUT=" + probeRecordPath());
    environment.push_back("TOVARUN_SLEEPER_OUT=" + sleeperRecordPath());
    std::string commandLine = quoteArgument(exe);
    if (!arguments.empty())
        commandLine += " " + arguments;
    process_ = std::make_unique<AppProcess>(exe, commandLine, folder_->path(), environment);
    form_ = waitForFormWindow(process_->id(), "Tovarun", kStartTimeoutMs);
    if (!form_)
        throw std::runtime_error("the main window did not appear");
    if (atOnce) {
        // What it does may end the program: the fields are found first, the
        // other controls (by their captions, which takes messages) not at all.
        findComboBoxes();
        atOnce(*this);
        process_->waitForInputIdle(kStartTimeoutMs);
        return;
    }
    process_->waitForInputIdle(kStartTimeoutMs);
    findControls();
}

TovarunSession::~TovarunSession() {
    // What the program started may outlive it (a waited-for program after
    // "Exit", a console left at "pause"): each is ended by its id.
    for (DWORD started : descendantProcesses(process_->id()))
        endProcess(started);
}

void TovarunSession::findControls() {
    for (const CaptionedControl& entry : kCaptioned) {
        controls_[indexOf(entry.control)] = findChild(form_, entry.className, entry.caption);
        if (!controls_[indexOf(entry.control)])
            throw std::runtime_error(std::string("no control ") + toString(entry.control));
    }
    findComboBoxes();
}

void TovarunSession::findComboBoxes() {
    // The three combo boxes have no caption: they stand one below the other.
    // No message asks for their class or place, so they are found at once
    // even while the program is busy.
    std::vector<HWND> combos;
    for (HWND child : childWindows(form_))
        if (lstrcmpiA(windowClass(child).c_str(), "ComboBox") == 0)
            combos.push_back(child);
    if (combos.size() != 3)
        throw std::runtime_error("expected three combo boxes, found " +
                                 std::to_string(combos.size()));
    std::sort(combos.begin(), combos.end(),
              [](HWND a, HWND b) { return boundsInParent(a).top < boundsInParent(b).top; });
    controls_[indexOf(Control::Program)] = combos[0];
    controls_[indexOf(Control::Parameters)] = combos[1];
    controls_[indexOf(Control::WorkingDir)] = combos[2];
}

HWND TovarunSession::control(Control which) const {
    return controls_[indexOf(which)];
}

std::string TovarunSession::text(Control which) const {
    return windowText(control(which));
}

std::vector<std::string> TovarunSession::items(Control which) const {
    // The list holds its items as UTF-16 and Wine hands them across processes
    // that way even to an ANSI request: ask for UTF-16 and convert back with
    // the code page that the program used to put them in.
    std::vector<std::string> list;
    HWND combo = control(which);
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        std::wstring wide(length > 0 ? static_cast<size_t>(length) + 1 : 1, L'\0');
        const LRESULT got =
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&wide[0]));
        wide.resize(got > 0 ? static_cast<size_t>(got) : 0);
        // Asked for its size first: in UTF-8 a character may take four bytes.
        const int size = static_cast<int>(wide.size());
        const int bytes =
            WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
        std::string item(bytes > 0 ? static_cast<size_t>(bytes) : 0, '\0');
        if (bytes > 0)
            WideCharToMultiByte(CP_ACP, 0, wide.data(), size, &item[0], bytes, nullptr, nullptr);
        list.push_back(item);
    }
    return list;
}

void TovarunSession::setText(Control which, const std::string& text) const {
    SendMessageA(control(which), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool TovarunSession::isChecked(Control which) const {
    return ui::isChecked(control(which));
}

bool TovarunSession::isEnabled(Control which) const {
    return IsWindowEnabled(control(which)) != 0;
}

void TovarunSession::clickNow(Control which) const {
    SendMessageA(control(which), BM_CLICK, 0, 0);
}

void TovarunSession::clickLater(Control which) const {
    PostMessageA(control(which), BM_CLICK, 0, 0);
}

void TovarunSession::pressKey(WORD virtualKey) const {
    bringToFront(form_);
    ui::pressKey(virtualKey);
}

void TovarunSession::pressAltKey(char letter) const {
    bringToFront(form_);
    ui::pressAltKey(letter);
}

void TovarunSession::mouseClick(Control which) const {
    bringToFront(form_);
    clickAt(centreOf(control(which)));
}

HWND TovarunSession::focusedControl() const {
    return ui::focusedControl(form_);
}

std::string TovarunSession::focusedControlName() const {
    HWND focused = focusedControl();
    if (!focused)
        return "none";
    for (size_t i = 0; i < kControlCount; ++i)
        if (controls_[i] == focused)
            return toString(static_cast<Control>(i));
    return "other (" + windowClass(focused) + ")";
}

bool TovarunSession::waitForExit(DWORD& exitCode, DWORD timeoutMs) const {
    return process_->waitForExit(timeoutMs, exitCode);
}

bool TovarunSession::settleInput(Control checkBox) const {
    // A plain check box toggles itself on a click, whatever the program does.
    const bool before = isChecked(checkBox);
    mouseClick(checkBox);
    if (!waitUntil([&] { return isChecked(checkBox) != before; }))
        return false;
    mouseClick(checkBox);
    return waitUntil([&] { return isChecked(checkBox) == before; });
}

} // namespace ui
