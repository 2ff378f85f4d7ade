#include "app/ProgramCheck.h"

#include "app/LaunchText.h"

bool IsFoundProgram(const AnsiString& FileName, const TNameTest& isExistingFile,
                    const TNameTest& shellParses) {
    return IsShellName(FileName) ? shellParses(FileName) : isExistingFile(FileName);
}
