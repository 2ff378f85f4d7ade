/*
 * The exception holds its own text; the pointer from what() lasts only while Message stays
 * unchanged.
 */
#include "classlib/Exception.h"

Exception::Exception(const AnsiString& message) : Message(message) {}

Exception::~Exception() = default;

const char* Exception::what() const noexcept {
    return Message.c_str();
}

ERegistryException::ERegistryException(const AnsiString& message) : Exception(message) {}

ERegistryException::~ERegistryException() = default;
