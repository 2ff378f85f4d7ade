#pragma once
// Turning an element tree into document text.
#include "classlib/AnsiString.h"

class TXml;

namespace xmlkit {

// The whole text of the document whose root is root: the declaration line,
// then the elements without indentation, an LF after every end tag. Bytes of
// tags and texts go out unchanged apart from the few references XML needs.
AnsiString WriteXml(const TXml& root);

} // namespace xmlkit
