/*
 * Completes an error message, judging by its last byte alone.
 */
#include "classlib/ErrorText.h"

AnsiString ErrorBoxText(const AnsiString& message) {
    if (message.empty())
        return message;
    // Unsigned, since a negative char would sort before '.'.
    const auto last = static_cast<unsigned char>(message.back());
    return last > static_cast<unsigned char>('.') ? message + "." : message;
}
