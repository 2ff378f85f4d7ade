// The packaged apps, read from an Applications folder of the test's own: the
// system's folder exists only on Windows 10 and later (Wine has none), so the
// listing is driven through the folder's shell item, made here.
#include "winsys/PackagedApps.h"

#include <windows.h>
#include <shlguid.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts its references, so that a test can tell every one was released.
template <class Interface> class TCounted : public Interface {
  public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FReferences; }
    ULONG STDMETHODCALLTYPE Release() override { return --FReferences; } // owned by the test
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id != IID_IUnknown && id != __uuidof(Interface)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    // One: only the test's own.
    ULONG References() const { return FReferences; }

  private:
    ULONG FReferences = 1;
};

// An item of the folder with its two names; a null name fails.
class TFakeItem : public TCounted<IShellItem> {
  public:
    TFakeItem(const wchar_t* parsingName, const wchar_t* displayName)
        : FParsingName(parsingName), FDisplayName(displayName) {}

    HRESULT STDMETHODCALLTYPE GetDisplayName(SIGDN form, LPWSTR* name) override {
        const wchar_t* text = form == SIGDN_PARENTRELATIVEPARSING ? FParsingName
                              : form == SIGDN_NORMALDISPLAY       ? FDisplayName
                                                                  : nullptr;
        *name = nullptr;
        if (!text)
            return E_FAIL;
        const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
        *name = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
        memcpy(*name, text, bytes);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx*, REFGUID, REFIID, void** object) override {
        *object = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetParent(IShellItem** parent) override {
        *parent = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetAttributes(SFGAOF, SFGAOF*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Compare(IShellItem*, SICHINTF, int*) override { return E_NOTIMPL; }

  private:
    const wchar_t* FParsingName;
    const wchar_t* FDisplayName;
};

// Hands out the items one by one, as the shell's enumerator does.
class TFakeEnum : public TCounted<IEnumShellItems> {
  public:
    explicit TFakeEnum(std::vector<TFakeItem*> items) : FItems(std::move(items)) {}

    HRESULT STDMETHODCALLTYPE Next(ULONG wanted, IShellItem** items, ULONG* fetched) override {
        ULONG given = 0;
        for (; given < wanted && FNext < FItems.size(); ++given, ++FNext) {
            items[given] = FItems[FNext];
            items[given]->AddRef();
        }
        if (fetched)
            *fetched = given;
        return given == wanted ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reset() override {
        FNext = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumShellItems** copy) override {
        *copy = nullptr;
        return E_NOTIMPL;
    }

  private:
    std::vector<TFakeItem*> FItems;
    size_t FNext = 0;
};

// The Applications folder: binds to its enumerator for BHID_EnumItems, or
// fails as the system does where there is no such folder.
class TFakeFolder : public TFakeItem {
  public:
    TFakeFolder(TFakeEnum* items, HRESULT bindResult)
        : TFakeItem(L"::{AppsFolder}", L"Applications"), FItems(items), FBindResult(bindResult) {}

    HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx*, REFGUID handler, REFIID id,
                                            void** object) override {
        *object = nullptr;
        if (FAILED(FBindResult))
            return FBindResult;
        if (handler != BHID_EnumItems || id != IID_IEnumShellItems)
            return E_NOINTERFACE;
        FItems->AddRef();
        *object = static_cast<IEnumShellItems*>(FItems);
        return S_OK;
    }

  private:
    TFakeEnum* FItems;
    HRESULT FBindResult;
};

struct TAppsFolderFixture : ::testing::Test {
    TFakeItem calculator{L"Vendor.Calc_8wekyb3d8bbwe!App", L"Calculator"};
    TFakeItem desktopProgram{L"{6D809377-6AF0-444B-8957-A3773F02200E}\\Tools\\tool.exe", L"Tool"};
    TFakeItem link{L"C:\\Start\\Web.url", L"Web"};
    TFakeItem nameless{L"Vendor.Broken_x!App", nullptr};
    TFakeItem mail{L"Vendor.Mail_x!Mail", L"Mail"};
    TFakeEnum items{{&calculator, &desktopProgram, &link, &nameless, &mail}};

    void ExpectAllReleased() {
        for (const TFakeItem* item : {&calculator, &desktopProgram, &link, &nameless, &mail})
            EXPECT_EQ(item->References(), 1u);
        EXPECT_EQ(items.References(), 1u);
    }
};

TEST_F(TAppsFolderFixture, ListsTheItemsWhoseParsingNameIsAnAppIdAndReleasesEveryOne) {
    TFakeFolder folder(&items, S_OK);
    const std::vector<TPackagedApp> apps = PackagedAppsIn(&folder);
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].AppId, L"Vendor.Calc_8wekyb3d8bbwe!App");
    EXPECT_EQ(apps[0].DisplayName, L"Calculator");
    EXPECT_EQ(apps[1].AppId, L"Vendor.Mail_x!Mail");
    EXPECT_EQ(apps[1].DisplayName, L"Mail");
    ExpectAllReleased();
    EXPECT_EQ(folder.References(), 1u);
}

TEST_F(TAppsFolderFixture, AFolderThatCannotBeListedGivesNone) {
    // What Wine answers for the Applications folder: file not found.
    TFakeFolder missing(&items, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(PackagedAppsIn(&missing).empty());
    EXPECT_TRUE(PackagedAppsIn(nullptr).empty());
    ExpectAllReleased();
}

} // namespace
