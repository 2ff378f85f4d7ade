/*
 * Holds an XML element tree and moves whole documents between it and files or texts. Both ways of
 * loading meet in Load, which parses into a separate root and swaps the result in only on success;
 * saving turns the tree into text first and then replaces the file. Each element owns its
 * children, so deleting the root frees the tree.
 */
#include "xmlkit/Xml.h"

#include "xmlkit/FileRead.h"
#include "xmlkit/FileReplace.h"
#include "xmlkit/XmlReader.h"
#include "xmlkit/XmlWriter.h"

#include <exception>
#include <utility>

TXml* TXml::NewDocument() {
    return new TXml("unnamed");
}

TXml::TXml(const AnsiString& tag) : tag_(tag) {}

TXml::~TXml() = default;

// Loading and saving report every failure, running out of memory included,
// as false and leave the document as it was.
bool TXml::LoadXmlFile(const AnsiString& fileName) {
    try {
        xmlkit::FileBytes bytes;
        return xmlkit::ReadWholeFile(fileName, bytes) && Load(bytes.data.get(), bytes.size);
    } catch (const std::exception&) {
        return false;
    }
}

bool TXml::LoadXml(const AnsiString& text) {
    try {
        return Load(text.data(), text.size());
    } catch (const std::exception&) {
        return false;
    }
}

bool TXml::Load(const char* data, std::size_t size) {
    // Parsed apart from this document, so a parse that fails or throws halfway loses only the
    // partial tree.
    TXml loaded("");
    if (!xmlkit::ReadXml(data, size, loaded))
        return false;
    TakeContentsOf(loaded);
    return true;
}

bool TXml::SaveXml(const AnsiString& fileName) const {
    try {
        return xmlkit::ReplaceFileWith(fileName, GetXml());
    } catch (const std::exception&) {
        return false;
    }
}

AnsiString TXml::GetXml() const {
    return xmlkit::WriteXml(*this);
}

TXml* TXml::FindChild(const AnsiString& tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag)
            return child.get();
    }
    return nullptr;
}

TXml* TXml::NewChild(const AnsiString& tag, const AnsiString& text) {
    // The vector holds pointers, so its growth moves no element and children handed out earlier
    // stay valid.
    children_.push_back(std::make_unique<TXml>(tag));
    TXml* child = children_.back().get();
    child->content_ = text;
    return child;
}

void TXml::AddAttribute(const AnsiString& name, const AnsiString& value) {
    attributes_.push_back(XmlAttribute{name, value});
}

void TXml::SetDeclaration(std::vector<XmlAttribute> attributes) {
    hasDeclaration_ = true;
    declaration_ = std::move(attributes);
}

// The old tree goes to other, which frees it.
void TXml::TakeContentsOf(TXml& other) {
    // The root object stays where it is, so pointers to it survive a load, while pointers to its
    // former children do not.
    std::swap(tag_, other.tag_);
    std::swap(content_, other.content_);
    std::swap(attributes_, other.attributes_);
    std::swap(children_, other.children_);
    std::swap(hasDeclaration_, other.hasDeclaration_);
    std::swap(declaration_, other.declaration_);
}
