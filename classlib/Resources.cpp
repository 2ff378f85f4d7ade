#include "classlib/Resources.h"

#include "classlib/Exception.h"

AnsiString LoadResourceText(const char* name, LPCSTR type) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC info = FindResourceA(module, name, type);
    HGLOBAL data = info ? LoadResource(module, info) : nullptr;
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes)
        throw Exception(AnsiString("The resource ") + name + " is missing");
    return AnsiString(static_cast<const char*>(bytes), SizeofResource(module, info));
}
