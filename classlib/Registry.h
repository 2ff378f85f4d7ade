#pragma once
// TRegistry: one open registry key at a time, below a chosen root. It cannot
// be copied and closes its key when destroyed. Opening, testing and deleting
// report success as a bool and keep the Win32 error; only a failed write
// raises, because its caller has no other way to learn of it.
#include "classlib/AnsiString.h"
#include "winsys/WinHandles.h"

#include <windows.h>

class TRegistry {
  public:
    TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;
    ~TRegistry();

    // The predefined key (HKEY_CURRENT_USER unless set) below which paths are
    // opened. Setting it closes the current key.
    HKEY RootKey() const { return FRootKey; }
    void SetRootKey(HKEY root);

    // Opens the key at `path` below the current key, or below the root when
    // no key is open or the path starts with a backslash; with `canCreate`
    // every missing key on the way is made (non-volatile). Asks for full
    // access. The opened key becomes the current one.
    bool OpenKey(const AnsiString& path, bool canCreate);
    // Opens an existing key at `path` (found as OpenKey finds it) for reading
    // only: a user who may not change a key may still look into it. Makes
    // nothing; the opened key becomes the current one.
    bool OpenKeyReadOnly(const AnsiString& path);
    void CloseKey();
    // The open key, or null.
    HKEY CurrentKey() const { return FCurrentKey.Get(); }

    // Whether a subkey `name` exists: opened for reading only and closed at once.
    bool KeyExists(const AnsiString& name);
    // Deletes the subkey `name` with every key below it, the deepest first;
    // true when the subkey itself was deleted.
    bool DeleteKey(const AnsiString& name);
    // Writes a REG_SZ value with its terminating zero; "" is the default
    // value. Raises ERegistryException "Failed to set data for '<name>'".
    void WriteString(const AnsiString& name, const AnsiString& value);

    // The Win32 error of the last call that failed (ERROR_SUCCESS after one
    // that succeeded).
    LONG LastError() const { return FLastError; }

  private:
    // The key that relative paths and subkey names start from.
    HKEY BaseKey() const { return FCurrentKey ? FCurrentKey.Get() : FRootKey; }
    // Opens or makes the key at `path` with `access`; the current key when it succeeded.
    bool Open(const AnsiString& path, bool canCreate, REGSAM access);
    bool Succeeded(LONG error);

    HKEY FRootKey = HKEY_CURRENT_USER; // predefined: never closed
    winsys::TRegKey FCurrentKey;
    LONG FLastError = ERROR_SUCCESS;
};
