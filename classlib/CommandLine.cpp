#include "classlib/CommandLine.h"

namespace {

// Blanks and control characters separate arguments; a NUL ends the line.
bool IsSeparator(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}

// Reads the argument that starts at p into arg and returns where the next one
// may start. Before an argument, separators and empty "" pairs are skipped.
// Inside double quotes separators belong to the argument; the quotes do not.
const char* NextParam(const char* p, AnsiString& arg) {
    arg.clear();
    for (;;) {
        while (IsSeparator(*p))
            ++p;
        if (p[0] == '"' && p[1] == '"')
            p += 2;
        else
            break;
    }
    bool quoted = false;
    for (; *p != '\0'; ++p) {
        if (*p == '"')
            quoted = !quoted;
        else if (!quoted && IsSeparator(*p))
            break;
        else
            arg += *p;
    }
    return p;
}

} // namespace

int ParamCountOf(const char* cmdLine) {
    if (cmdLine == nullptr)
        return 0;
    AnsiString arg;
    const char* p = NextParam(cmdLine, arg);
    int count = 0;
    for (;;) {
        p = NextParam(p, arg);
        if (arg.empty())
            return count;
        ++count;
    }
}

AnsiString ParamStrOf(const char* cmdLine, int n) {
    AnsiString arg;
    if (cmdLine == nullptr || n < 0)
        return arg;
    const char* p = cmdLine;
    for (int i = 0; i <= n; ++i) {
        p = NextParam(p, arg);
        if (i > 0 && arg.empty())
            break;
    }
    return arg;
}
