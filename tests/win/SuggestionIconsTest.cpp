// The suggestions' icons: the shell's icons at an exact size (sharp at any
// DPI) for each kind of row, read on the icon worker, kept in a bounded
// cache, and every icon destroyed when the cache lets it go and at the end.
#include "MessageSink.h"

#include "app/SuggestionIcons.h"
#include "winsys/ComHandles.h"
#include "winsys/ShellIcons.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr UINT kIconsArrived = WM_APP + 9;

// The size of an icon's picture; 0 for a handle that is no icon (any more).
int IconWidth(HICON icon) {
    // GetIconInfo makes new bitmaps that the caller must delete; left behind, they would count
    // among the GDI objects compared after the hundred rankings.
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    BITMAP shape{};
    // A black-and-white icon, such as those RecordingLoader makes, has no colour bitmap. Its mask
    // is as wide as the icon but twice as high, so only the width can be trusted here.
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof shape, &shape);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return shape.bmWidth;
}

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH];
    GetSystemDirectoryW(folder, MAX_PATH);
    return folder;
}

struct ShellIconCase {
    const char* name;
    TIconKind kind;
    std::wstring text; // "%S" stands for the system folder
};

class ShellIcon : public ::testing::TestWithParam<ShellIconCase> {};

TEST_P(ShellIcon, IsMadeAtExactlyTheSizeAsked) {
    const winsys::TComScope com;
    std::wstring text = GetParam().text;
    const size_t system = text.find(L"%S");
    // Only the first mark is replaced, and a text without one stays as it is. The folder comes
    // without a closing backslash, so "%S\notepad.exe" turns into a whole path.
    if (system != std::wstring::npos)
        text.replace(system, 2, SystemFolder());
    // The same text is asked for at three sizes, so a loader that answered with one fixed size
    // would fail at two of them.
    for (const int size : {16, 24, 32}) {
        const winsys::TIconHandle icon(LoadShellIcon({GetParam().kind, text, size}));
        ASSERT_TRUE(icon) << size;
        EXPECT_EQ(IconWidth(icon.Get()), size) << "not the size of the list's icon place";
    }
}

// The names become part of the tests' names, where googletest takes only letters, digits and
// underscores. Each case must yield an icon, those for files and names that do not exist included.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShellIcon,
    ::testing::Values(
        ShellIconCase{"ProgramFile", TIconKind::Item, L"%S\\notepad.exe"},
        ShellIconCase{"Folder", TIconKind::Item, L"%S"},
        ShellIconCase{"Document", TIconKind::Item, L"C:\\windows\\win.ini"},
        ShellIconCase{"NamedFile", TIconKind::Named, L"%S\\notepad.exe"},
        ShellIconCase{"NamedProgram", TIconKind::Named, L"notepad"},
        ShellIconCase{"CommandLine", TIconKind::Named, L"notepad C:\\windows\\win.ini"},
        ShellIconCase{"WebAddress", TIconKind::Named, L"https://example.com/"},
        ShellIconCase{"ShellName", TIconKind::Named, L"shell:Desktop"},
        ShellIconCase{"MissingDocument", TIconKind::Named, L"C:\\nowhere\\notes.txt"},
        ShellIconCase{"NothingKnown", TIconKind::Named, L"zq-nothing-by-this-name"},
        // Read by its name alone: no share is asked.
        ShellIconCase{"SharePath", TIconKind::Named, L"\\\\nosuchserver\\share\\tool.exe"},
        ShellIconCase{"ShareItem", TIconKind::Item, L"\\\\nosuchserver\\share\\"}),
    [](const ::testing::TestParamInfo<ShellIconCase>& c) { return std::string(c.param.name); });

// Makes a plain icon per request and remembers every handle it made.
class RecordingLoader {
  public:
    // The function returned keeps a pointer to this recorder, so the recorder must outlive every
    // read; the tests declare it before the icons' owner.
    TIconWorker::TLoader loader() {
        return [this](const TIconRequest& request) {
            const int size = request.Size;
            // One bit for each pixel: size 16 takes 16 * 16 / 8 = 32 bytes in each mask. AND bits
            // of 0 with XOR bits of 1 give a solid white square.
            std::vector<BYTE> and_(static_cast<size_t>(size * size / 8), 0x00);
            std::vector<BYTE> xor_(static_cast<size_t>(size * size / 8), 0xFF);
            HICON icon =
                CreateIcon(GetModuleHandleW(nullptr), size, size, 1, 1, and_.data(), xor_.data());
            // The loader runs on the worker's thread while a test asks for made(). The handle is
            // noted before it is returned, so a test can see an icon that the worker has not dealt
            // with yet.
            const std::lock_guard<std::mutex> locked(mutex_);
            made_.push_back(icon);
            return icon;
        };
    }
    std::vector<HICON> made() {
        // A copy is returned, so the caller can walk it without the lock while the worker adds
        // more.
        const std::lock_guard<std::mutex> locked(mutex_);
        return made_;
    }

  private:
    std::mutex mutex_;
    std::vector<HICON> made_;
};

// Equal numbers give equal requests, which is how a test asks for the same icon twice. The files
// need not exist, since RecordingLoader looks only at the size.
TIconRequest Numbered(int n) {
    return {TIconKind::Item, L"C:\\Apps\\" + std::to_wstring(n) + L".exe", 16};
}

DWORD GuiObjects(DWORD kind) {
    return GetGuiResources(GetCurrentProcess(), kind);
}

// (Wine counts no GDI or USER objects: there the handles made are checked
// one by one.)
TEST(SuggestionIcons, AHundredRankingsLeaveNoIconBehind) {
    const DWORD gdiBefore = GuiObjects(GR_GDIOBJECTS);
    const DWORD userBefore = GuiObjects(GR_USEROBJECTS);
    MessageSink sink(kIconsArrived);
    RecordingLoader loader;
    // Room for the 15 icons of one ranking, but not for all 60, so the cache has to let some go
    // along the way.
    constexpr size_t kBound = 24;
    {
        TSuggestionIcons icons(loader.loader(), kBound);
        icons.AnnounceTo(sink.window(), kIconsArrived);
        for (int ranking = 0; ranking < 100; ++ranking) {
            // Sixteen rows over sixty icons, some shown again.
            std::vector<std::optional<TIconRequest>> rows;
            for (int row = 0; row < 16; ++row)
                rows.push_back(
                    row == 5 ? std::nullopt
                             : std::optional<TIconRequest>(Numbered((ranking * 11 + row) % 60)));
            // Ranking 0 asks for icons 0 to 15 and ranking 1 for 11 to 26, each without its row 5,
            // so 11 to 15 are shown again. Ranking 5 wraps round: 55 to 59, then 0 to 10.
            icons.RowsShown(rows);
            auto allThere = [&] {
                for (int row = 0; row < 16; ++row)
                    if (rows[row] && !icons.IconOf(row))
                        return false;
                return true;
            };
            // The rows are checked before each wait, so no wait begins once the last icon is
            // there. A missing message ends the test after five seconds instead of hanging it.
            while (!allThere()) {
                ASSERT_TRUE(sink.received(5000)) << "ranking " << ranking;
                for (int row : icons.TakeArrivals())
                    EXPECT_TRUE(rows[row]) << "a row without an icon painted again";
            }
            EXPECT_EQ(icons.IconOf(5), nullptr);
            ASSERT_LE(icons.Cache().Size(), kBound);
        }
        // Those the cache let go of are destroyed already.
        const std::vector<HICON> made = loader.made();
        size_t alive = 0;
        for (HICON icon : made)
            alive += IconWidth(icon) != 0;
        // More alive than the cache holds would be a leak; fewer would mean that it holds a
        // destroyed icon.
        EXPECT_EQ(alive, icons.Cache().Size());
        // Without this the equality above could hold with nothing ever dropped.
        EXPECT_GT(made.size(), kBound) << "the cache never let an icon go";
    }
    for (HICON icon : loader.made())
        EXPECT_EQ(IconWidth(icon), 0) << "an icon outlived the cache";
    EXPECT_EQ(GuiObjects(GR_GDIOBJECTS), gdiBefore);
    EXPECT_EQ(GuiObjects(GR_USEROBJECTS), userBefore);
}

TEST(SuggestionIcons, ARowsIconComesLaterAndOnlyItsRowIsPaintedAgain) {
    MessageSink sink(kIconsArrived);
    // A manual-reset event: once set it stays set, so later waits on it pass at once.
    winsys::TKernelHandle letGo(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    RecordingLoader recording;
    TIconWorker::TLoader plain = recording.loader();
    const HANDLE gate = letGo.Get();
    TSuggestionIcons icons(
        [plain, gate](const TIconRequest& request) {
            // The second icon is slow, as a folder on a slow disk.
            if (request.Text == Numbered(2).Text)
                WaitForSingleObject(gate, 10000);
            return plain(request);
        },
        8);
    icons.AnnounceTo(sink.window(), kIconsArrived);
    icons.RowsShown({Numbered(1), Numbered(2), Numbered(3)});
    // Nothing is there at once: the rows paint with empty icon places.
    EXPECT_EQ(icons.IconOf(0), nullptr);
    ASSERT_TRUE(sink.received(5000));
    EXPECT_EQ(icons.TakeArrivals(), std::vector<int>{0});
    EXPECT_NE(icons.IconOf(0), nullptr);
    EXPECT_EQ(icons.IconOf(1), nullptr);
    // One worker reads in the order of the rows, so the third icon waits behind the blocked
    // second.
    EXPECT_FALSE(sink.received(200)) << "the third icon came before the second";
    SetEvent(gate);
    std::vector<int> repainted;
    // The two icons may be taken together or one by one. A timeout ends the loop too, and the
    // comparison below then shows which rows are missing.
    while (repainted.size() < 2 && sink.received(5000))
        for (int row : icons.TakeArrivals())
            repainted.push_back(row);
    EXPECT_EQ(repainted, (std::vector<int>{1, 2}));

    // Shown again, the rows have their icons at once and nothing is read.
    const size_t read = recording.made().size();
    // The icons have changed rows: number 3 was in row 2 and is now in row 0. They must be found
    // by request, not by row.
    icons.RowsShown({Numbered(3), Numbered(1)});
    EXPECT_NE(icons.IconOf(0), nullptr);
    EXPECT_NE(icons.IconOf(1), nullptr);
    // Time for an unwanted read to happen before the reads are counted.
    Sleep(200);
    EXPECT_TRUE(icons.TakeArrivals().empty());
    EXPECT_EQ(recording.made().size(), read);
}

TEST(SuggestionIcons, AWorkerThatOutlivesItsOwnerDestroysWhatItReads) {
    MessageSink sink(kIconsArrived);
    winsys::TKernelHandle reading(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    winsys::TKernelHandle letGo(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    RecordingLoader recording;
    TIconWorker::TLoader plain = recording.loader();
    // The loader goes on running after its owner is destroyed, so the events and the recorder must
    // outlast the owner.
    const HANDLE started = reading.Get(), gate = letGo.Get();
    auto icons = std::make_unique<TSuggestionIcons>(
        [plain, started, gate](const TIconRequest& request) {
            SetEvent(started);
            WaitForSingleObject(gate, 10000);
            return plain(request);
        },
        8);
    icons->AnnounceTo(sink.window(), kIconsArrived);
    icons->RowsShown({Numbered(1), Numbered(2)});
    // The owner may go only once the first read has begun; otherwise there might be no icon to
    // destroy.
    ASSERT_EQ(WaitForSingleObject(started, 5000), WAIT_OBJECT_0);
    // The gate is still shut here, so the owner is destroyed in the middle of a read, and only
    // then is the read let go.
    icons.reset();
    SetEvent(gate);
    for (int wait = 0; wait < 200 && recording.made().empty(); ++wait)
        Sleep(10);
    ASSERT_EQ(recording.made().size(), 1u);
    // The handle is recorded before the loader returns, so the icon may live a moment longer; this
    // waits up to two seconds for its end.
    for (int wait = 0; wait < 200 && IconWidth(recording.made()[0]) != 0; ++wait)
        Sleep(10);
    EXPECT_EQ(IconWidth(recording.made()[0]), 0) << "the icon read for nobody lives on";
    // The gate stays open, so a read of the second request would not block and would show up in
    // this time.
    Sleep(100);
    EXPECT_EQ(recording.made().size(), 1u) << "the second was read for nobody";
    EXPECT_FALSE(sink.received(0)) << "announced to an owner that has gone";
}

} // namespace
