// Files dropped from Explorer onto the window. The drop is made inside the
// program, as a drag from Explorer arrives (a DROPFILES block of the program's
// own, with the double-zero-terminated list of wide names, sent as
// WM_DROPFILES): a message hook of the test (tests/helpers/drophook.cpp)
// builds it there on the test's request.
#include "DropRequest.h"
#include "CaseName.h"
#include "Input.h"
#include "Poll.h"
#include "PopupMenu.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

// Turns text in the system's ANSI code page into UTF-16. No byte yields more than one UTF-16 unit,
// so a buffer of the byte count plus one for the terminator is large enough.
std::wstring widen(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    const int length =
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    // With -1 as its input length the call counts the terminating zero: "abc" gives 4, and the
    // string is cut to 3. A failed call gives 0 and leaves an empty string.
    wide.resize(length > 0 ? static_cast<size_t>(length) - 1 : 0);
    return wide;
}

// Does the same for UTF-8, the encoding of the test cases' texts. The result can be much shorter
// than the buffer: a character of three UTF-8 bytes can become a single unit, and the resize drops
// the rest.
std::wstring fromUtf8(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<size_t>(length) - 1 : 0);
    return wide;
}

// A field's text as UTF-16, whatever the program's code page.
std::wstring wideText(HWND window) {
    // The reported length leaves out the terminator, while the size given to WM_GETTEXT must count
    // it, hence the extra unit: for "abc" the buffer holds 4.
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    const LRESULT got = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                     reinterpret_cast<LPARAM>(&text[0]));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

void setWideText(HWND window, const std::wstring& text) {
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Delivers drops to one program window through the drop hook, installed in
// the window's thread for the life of the object.
class DropSender {
  public:
    // The event is auto-reset and starts unsignalled. Its name and the mapping's are made from
    // this process's id, the same id that drop() posts, so the hook's side can work out both. A
    // step that fails leaves its member null, and ready() reports it.
    explicit DropSender(HWND window)
        : window_(window), module_(LoadLibraryA(DROPHOOK_DLL_PATH)),
          done_(CreateEventW(nullptr, FALSE, FALSE,
                             drop::DropDoneName(GetCurrentProcessId()).c_str())),
          mapping_(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(drop::DropRequest),
                                      drop::DropRequestName(GetCurrentProcessId()).c_str())) {
        const auto procedure = module_ ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(
                                             GetProcAddress(module_, "DeliverDropFiles")))
                                       : nullptr;
        // A WH_GETMESSAGE hook sees messages as the thread takes them from its queue. Naming the
        // window's thread limits the hook to that thread; the system loads the module into the
        // program's process to call it there.
        if (procedure)
            hook_ = SetWindowsHookExW(WH_GETMESSAGE, procedure, module_,
                                      GetWindowThreadProcessId(window, nullptr));
    }
    // The hook goes before the library, since its procedure lies in that module. The members are
    // tested because construction may have obtained only some of them.
    ~DropSender() {
        if (hook_)
            UnhookWindowsHookEx(hook_);
        if (mapping_)
            CloseHandle(mapping_);
        if (done_)
            CloseHandle(done_);
        if (module_)
            FreeLibrary(module_);
    }
    DropSender(const DropSender&) = delete;
    DropSender& operator=(const DropSender&) = delete;

    // Must hold before drop() is called. The module needs no test of its own, since the hook is
    // installed only when the module was loaded and its procedure found.
    bool ready() const { return hook_ && mapping_ && done_; }

    // Drops `names` at `clientPoint` of the window and waits until the
    // program has handled the drop.
    bool drop(POINT clientPoint, const std::vector<std::wstring>& names) const {
        auto* request = static_cast<drop::DropRequest*>(
            MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(drop::DropRequest)));
        if (!request)
            return false;
        // Clears what an earlier drop left behind. The zeros also end the names: copy() below
        // writes no terminator, so the gap after a name and the empty name after the last come
        // from here.
        ZeroMemory(request, sizeof *request);
        request->Point = clientPoint;
        size_t at = 0;
        // For "a.txt" and "bc.txt" the first takes units 0 to 4 and leaves unit 5 zero, the second
        // starts at 6 and ends at 11; the zeros at 12 and 13 close the list.
        for (const std::wstring& name : names) {
            name.copy(request->Names + at, name.size());
            at += name.size() + 1;
        }
        UnmapViewOfFile(request);
        static const UINT message = RegisterWindowMessageW(drop::kDropRequestMessage);
        // A drop that timed out may be signalled late; without the reset that old signal would end
        // the next wait at once.
        ResetEvent(done_);
        // Posted rather than sent, because a WH_GETMESSAGE hook does not see sent messages.
        PostMessageW(window_, message, 0, static_cast<LPARAM>(GetCurrentProcessId()));
        if (WaitForSingleObject(done_, kStartTimeoutMs) != WAIT_OBJECT_0)
            return false;
        // The drop is handled as soon as the hook has passed it on: a sent
        // message is handled at the program's next look at its queue, after it.
        DWORD_PTR ignored = 0;
        // Returns zero when the window hangs or the time runs out, which counts as a failed drop.
        return SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kStartTimeoutMs,
                                   &ignored) != 0;
    }

  private:
    HWND window_;
    HMODULE module_;
    HANDLE done_;
    HANDLE mapping_;
    // Starts null because the constructor sets it only once the procedure is found; the destructor
    // and ready() rely on that.
    HHOOK hook_ = nullptr;
};

// The centre of a control in the client coordinates of the main window.
POINT centreInForm(HWND control) {
    const RECT bounds = boundsInParent(control);
    return POINT{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

// Where the drop lands. The title strip and the OK button are not fields; the cases expect a drop
// there to fill the program field.
enum class Where { Program, Parameters, WorkingDir, TitleStrip, OkButton };

// One drop and its outcome: `changed` must end up with exactly `expected`, and the other two
// fields must keep the text they had.
struct DropCase {
    const char* name;
    Where where;
    std::vector<std::string> files; // relative to the test folder
    Control changed;
    std::string expected; // "<folder>" stands for the test folder
};

class Drop : public ::testing::TestWithParam<DropCase> {};

TEST_P(Drop, PutsTheFirstFilesPathIntoTheField) {
    const DropCase& c = GetParam();
    TovarunSession session;
    const std::string folder = session.folder().path();
    session.folder().makeFolder("My Folder");
    session.folder().writeFile("My Folder\\My File.txt", "x");
    session.folder().writeFile("plain.txt", "x");
    session.folder().writeFile("second.txt", "x");

    const Control fields[] = {Control::Program, Control::Parameters, Control::WorkingDir};
    // A text of its own in each field shows both whether a drop replaces the old text instead of
    // adding to it, and whether it lands in a wrong field.
    for (Control field : fields)
        setWideText(session.control(field), L"before " + widen(toString(field)));

    POINT point{};
    switch (c.where) {
    case Where::Program:
        point = centreInForm(session.control(Control::Program));
        break;
    case Where::Parameters:
        point = centreInForm(session.control(Control::Parameters));
        break;
    case Where::WorkingDir:
        point = centreInForm(session.control(Control::WorkingDir));
        break;
    case Where::TitleStrip:
        point = POINT{100, 8};
        break;
    case Where::OkButton:
        point = centreInForm(session.control(Control::Ok));
        break;
    }
    // The file names and expected texts of the cases are UTF-8; they need not
    // exist except as working directories.
    std::vector<std::wstring> names;
    for (const std::string& file : c.files)
        names.push_back(widen(folder) + L"\\" + fromUtf8(file));

    // Explorer drops only onto a window that asks for files with its style.
    EXPECT_TRUE(GetWindowLongA(session.form(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    DropSender sender(session.form());
    ASSERT_TRUE(sender.ready()) << "the drop hook could not be installed";
    ASSERT_TRUE(sender.drop(point, names)) << "the drop was not delivered";

    std::wstring expected = fromUtf8(c.expected);
    const std::wstring placeholder = L"<folder>";
    // Only the first placeholder is replaced, which is enough as the cases hold one each. In a
    // quoted text it is found at 1, after the quote, which stays.
    const size_t at = expected.find(placeholder);
    if (at != std::wstring::npos)
        expected.replace(at, placeholder.size(), widen(folder));
    for (Control field : fields) {
        SCOPED_TRACE(toString(field));
        if (field == c.changed) {
            EXPECT_EQ(wideText(session.control(field)), expected);
        } else {
            EXPECT_EQ(wideText(session.control(field)), L"before " + widen(toString(field)));
        }
    }
}

// The hex escapes in the last case end where a backslash, a blank or a dot follows; a hex digit
// right after one would be taken into it.
INSTANTIATE_TEST_SUITE_P(OntoTheWindow, Drop,
                         ::testing::Values(DropCase{"ProgramTakesTheFullPath",
                                                    Where::Program,
                                                    {"My Folder\\My File.txt"},
                                                    Control::Program,
                                                    "<folder>\\My Folder\\My File.txt"},
                                           DropCase{"ParametersQuoteAPathWithBlanks",
                                                    Where::Parameters,
                                                    {"My Folder\\My File.txt"},
                                                    Control::Parameters,
                                                    "\"<folder>\\My Folder\\My File.txt\""},
                                           DropCase{"ParametersTakeAPathWithoutBlanksAsItIs",
                                                    Where::Parameters,
                                                    {"plain.txt"},
                                                    Control::Parameters,
                                                    "<folder>\\plain.txt"},
                                           DropCase{"WorkingDirTakesAFilesFolder",
                                                    Where::WorkingDir,
                                                    {"My Folder\\My File.txt"},
                                                    Control::WorkingDir,
                                                    "<folder>\\My Folder"},
                                           DropCase{"WorkingDirTakesAFolderAsItIs",
                                                    Where::WorkingDir,
                                                    {"My Folder"},
                                                    Control::WorkingDir,
                                                    "<folder>\\My Folder"},
                                           DropCase{"TheTitleStripFillsTheProgramField",
                                                    Where::TitleStrip,
                                                    {"plain.txt"},
                                                    Control::Program,
                                                    "<folder>\\plain.txt"},
                                           DropCase{"AButtonFillsTheProgramField",
                                                    Where::OkButton,
                                                    {"plain.txt"},
                                                    Control::Program,
                                                    "<folder>\\plain.txt"},
                                           DropCase{"OnlyTheFirstOfSeveralFilesCounts",
                                                    Where::Parameters,
                                                    {"plain.txt", "second.txt"},
                                                    Control::Parameters,
                                                    "<folder>\\plain.txt"},
                                           DropCase{
                                               "ANameWithAnyCharactersSurvives",
                                               Where::Program,
                                               {"D\xc3\xbc\xc3\xa9 \xe2\x82\xac.txt"},
                                               Control::Program,
                                               "<folder>\\D\xc3\xbc\xc3\xa9 \xe2\x82\xac.txt"}),
                         CaseName());

TEST(DropOntoADisabledField, ChangesNothing) {
    // In console mode the working directory is disabled: it takes no drop, and
    // the drop does not land in another field either.
    TovarunSession session;
    session.folder().writeFile("plain.txt", "x");
    session.clickNow(Control::Console);
    ASSERT_FALSE(session.isEnabled(Control::WorkingDir));
    // A known text tells an untouched field from one that was emptied or overwritten.
    session.setText(Control::WorkingDir, "kept");

    DropSender sender(session.form());
    ASSERT_TRUE(sender.ready());
    ASSERT_TRUE(sender.drop(centreInForm(session.control(Control::WorkingDir)),
                            {widen(session.folder().file("plain.txt"))}));
    EXPECT_EQ(session.text(Control::WorkingDir), "kept");
    EXPECT_EQ(session.text(Control::Program), "");
    EXPECT_EQ(session.text(Control::Parameters), "");

    // The enabled fields still take drops in console mode.
    ASSERT_TRUE(sender.drop(centreInForm(session.control(Control::Parameters)),
                            {widen(session.folder().file("plain.txt"))}));
    // This second drop reuses the sender and also shows that the hook delivers in this mode, so
    // the unchanged fields above are not due to a lost drop.
    EXPECT_EQ(session.text(Control::Parameters), session.folder().file("plain.txt"));
}

TEST(DropOntoADisabledWindow, ChangesNothing) {
    // While the About window is open the main window is disabled.
    TovarunSession session;
    HWND menu = openMainMenu(session, MenuWay::Keyboard);
    ASSERT_TRUE(menu && chooseMenuItem(session, menu, "&About Tovarun", MenuWay::Keyboard));
    ASSERT_NE(waitForFormWindow(session.process().id(), "About Tovarun", kStartTimeoutMs), nullptr);
    ASSERT_FALSE(IsWindowEnabled(session.form()));

    DropSender sender(session.form());
    ASSERT_TRUE(sender.ready());
    // The file is never created, as only its name is sent. A true result means that the hook
    // signalled and the main window answered afterwards, so the empty field below is not simply
    // read too early.
    ASSERT_TRUE(sender.drop(centreInForm(session.control(Control::Program)),
                            {widen(session.folder().file("plain.txt"))}));
    EXPECT_EQ(session.text(Control::Program), "");
}

} // namespace
} // namespace ui
