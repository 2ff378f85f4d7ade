#pragma once
// The entries of one folder as the system's autocomplete object asks for them:
// it names the folder (IACList::Expand, with the text typed up to and
// including its last backslash), then reads the names (IEnumString). Each name
// is that text followed by an entry's name, so that it matches what is typed.
#include <windows.h>

#include <shldisp.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <vector>

class TFolderEntries final : public IEnumString, public IACList {
  public:
    // A new enumerator with one reference, owned by the caller; folders only,
    // or files and folders. Null when there is no memory.
    static TFolderEntries* Create(bool foldersOnly) noexcept;
    TFolderEntries(const TFolderEntries&) = delete;
    TFolderEntries& operator=(const TFolderEntries&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Next(ULONG count, LPOLESTR* names, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumString** copy) override;

    HRESULT STDMETHODCALLTYPE Expand(LPCOLESTR folder) override;

  private:
    using TNames = std::vector<std::wstring>;
    explicit TFolderEntries(bool foldersOnly) : FFoldersOnly(foldersOnly) {}
    ~TFolderEntries() = default;

    size_t Count() const { return FNames ? FNames->size() : 0; }

    // The names of a clone are the same list: shared, never changed once made;
    // none before the first Expand.
    std::shared_ptr<const TNames> FNames;
    size_t FPosition = 0;
    LONG FReferences = 1;
    const bool FFoldersOnly;
};

// The entries of `folder` (ending in a backslash or slash) that a suggestion
// list shows, each as `folder` followed by its name: no "." or "..", no hidden
// entries, only folders when asked. Empty for a name with wildcards or a
// folder that cannot be read.
std::vector<std::wstring> ListFolderEntries(const std::wstring& folder, bool foldersOnly);
