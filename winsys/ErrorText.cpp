/*
 * Adjusts message and caption texts byte by byte, with no state kept between calls.
 */
#include "winsys/ErrorText.h"

#include <cctype>

std::string ErrorBoxText(const std::string& message) {
    if (message.empty())
        return message;
    // Unsigned, so that a byte above 127 sorts after '.' instead of being negative.
    const auto last = static_cast<unsigned char>(message.back());
    return last > static_cast<unsigned char>('.') ? message + "." : message;
}

char AccessKeyOf(const std::string& caption) {
    // The bound leaves out a '&' at the very end, which has no key after it. In "A&&B&c" the pair
    // is skipped and the answer is 'C'.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
        ++i; // "&&" is a plain ampersand
    }
    return 0;
}

std::string CaptionWithoutAccessMark(const std::string& caption) {
    std::string text;
    text.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i; // the mark goes; of "&&" one ampersand stays
        text += caption[i];
    }
    return text;
}
