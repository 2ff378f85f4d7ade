#pragma once
// Reading document text into an element tree.
#include <cstddef>

class TXml;

namespace xmlkit {

// Deeper nesting than this is taken as a damaged file.
constexpr std::size_t kMaxElementDepth = 1000;

// Builds the document in data into root, which must be a fresh element: root
// takes the tag, attributes, text and children of the document's root element
// and its XML declaration, if any. Bytes are taken as they are, whatever the
// encoding. False when the text holds no element or is not well formed; root
// may then hold part of the document and should be thrown away.
bool ReadXml(const char* data, std::size_t size, TXml& root);

} // namespace xmlkit
