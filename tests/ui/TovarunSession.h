// One run of tovarun.exe for a test: a copy of the program in a fresh folder,
// started with a given command line, its main window and windowed controls
// found, and everything killed and removed at the end.
#pragma once

#include "AppProcess.h"
#include "TestFolder.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// The windowed controls of the main window.
enum class Control { Cancel, Ok, Menu, Program, Parameters, WorkingDir, Verify, Wait, Console };
constexpr size_t kControlCount = 9;
const char* toString(Control control);

// Generous: a first start under Wine can take several seconds.
constexpr DWORD kStartTimeoutMs = 30000;

class TovarunSession {
  public:
    // `arguments` is the text after the program's name on the command line,
    // exactly as it is to stand there (quotes included).
    explicit TovarunSession(const std::string& arguments = "",
                            const std::vector<std::string>& extraEnvironment = {});
    // Runs the program in `folder`, which may already hold files beside it (a
    // history file) and may serve several runs one after the other.
    explicit TovarunSession(std::shared_ptr<TestFolder> folder, const std::string& arguments = "",
                            const std::vector<std::string>& extraEnvironment = {});
    // Runs the program in `folder` and calls `atOnce` as soon as its main
    // window is there, before the program has settled (input-idle). Only the
    // three fields are known then; `form()` is.
    TovarunSession(std::shared_ptr<TestFolder> folder,
                   const std::function<void(TovarunSession&)>& atOnce);
    // Ends every process that the program started (by their ids), then the program.
    ~TovarunSession();
    TovarunSession(const TovarunSession&) = delete;
    TovarunSession& operator=(const TovarunSession&) = delete;

    const TestFolder& folder() const { return *folder_; }
    AppProcess& process() { return *process_; }
    HWND form() const { return form_; }
    HWND control(Control which) const;

    // The probe copied into the session's folder; its record path is set for
    // the program (and so for what it starts) in `probeRecordPath()`.
    std::string probePath() const { return folder_->file("probe.exe"); }
    std::string probeRecordPath() const { return folder_->file("probe-record.txt"); }
    // The sleeper likewise (tests/helpers/sleeper.cpp).
    std::string sleeperPath() const { return folder_->file("sleeper.exe"); }
    std::string sleeperRecordPath() const { return folder_->file("sleeper-record.txt"); }

    // Message-level access where only the result matters.
    std::string text(Control which) const;
    // The item list of a combo box, top to bottom.
    std::vector<std::string> items(Control which) const;
    void setText(Control which, const std::string& text) const;
    bool isChecked(Control which) const;
    bool isEnabled(Control which) const;
    // Clicks a button or check box by BM_CLICK and waits for the click to be handled.
    void clickNow(Control which) const;
    // Posts BM_CLICK, for clicks whose handler shows a modal window.
    void clickLater(Control which) const;

    // Real input: brings the form to the front first.
    void pressKey(WORD virtualKey) const;
    void pressAltKey(char letter) const;
    void mouseClick(Control which) const;

    // The control that has the keyboard focus (a combo box for its edit field).
    HWND focusedControl() const;
    // Name of the focused control, or "none"/"other" for messages.
    std::string focusedControlName() const;

    // Waits for the program to end; true and its exit code when it did.
    bool waitForExit(DWORD& exitCode, DWORD timeoutMs = kStartTimeoutMs) const;
    // A barrier for real input: clicks a check box (the verify box unless
    // told) twice and waits until it has toggled on and back, so every input
    // sent before has been handled. False when that did not happen in time
    // (the window gone, or the box disabled).
    bool settleInput(Control checkBox = Control::Verify) const;

  private:
    void start(const std::string& arguments, const std::vector<std::string>& extraEnvironment,
               const std::function<void(TovarunSession&)>& atOnce = {});
    void findControls();
    void findComboBoxes();

    std::shared_ptr<TestFolder> folder_;
    std::unique_ptr<AppProcess> process_;
    HWND form_ = nullptr;
    HWND controls_[kControlCount] = {};
};

} // namespace ui
