#include "app/LaunchText.h"

AnsiString CommandText(const AnsiString& FileName, const AnsiString& Params) {
    return FileName + " " + Params;
}

AnsiString MakeBatchText(const AnsiString& Template, const AnsiString& Command) {
    AnsiString text;
    text.reserve(Template.size() + Command.size());
    for (char byte : Template) {
        if (byte == '%')
            text += Command;
        else
            text += byte;
    }
    return text;
}
