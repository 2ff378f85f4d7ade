#pragma once
// The general exception of the class library: a fixed text for the user.
#include "classlib/AnsiString.h"

#include <exception>

class Exception : public std::exception {
  public:
    explicit Exception(const AnsiString& message);
    ~Exception() override;

    const char* what() const noexcept override;

    AnsiString Message;
};

// Raised by the registry class when a key or value cannot be opened, read or written.
class ERegistryException : public Exception {
  public:
    explicit ERegistryException(const AnsiString& message);
    ~ERegistryException() override;
};
