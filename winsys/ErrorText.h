#pragma once
// Texts as the user sees them: the standard error box, access keys.
#include <string>

// The message as the error box shows it: a full stop is appended when the
// message is not empty and its last character sorts after '.' (letters and
// digits do; '!' and ')' do not). Bytes above 127 count as letters.
std::string ErrorBoxText(const std::string& message);

// The access key of a caption: the character after the first single '&',
// upper case ("&&" stands for a plain ampersand); 0 when there is none.
char AccessKeyOf(const std::string& caption);

// The caption as a screen reader speaks it: without the access-key mark ("&&"
// stands for a plain ampersand).
std::string CaptionWithoutAccessMark(const std::string& caption);
