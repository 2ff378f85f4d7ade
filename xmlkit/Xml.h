#pragma once
// The XML document kit's element: a tag, attributes, a text and child elements.
// A document is its root element; the root also holds the XML declaration and
// owns the whole tree. Handles to other elements point into that tree and stay
// valid while the root lives.
#include "classlib/AnsiString.h"

#include <cstddef>
#include <memory>
#include <vector>

struct XmlAttribute {
    AnsiString Name;
    AnsiString Value;
};

class TXml {
  public:
    // The root element of a new, empty document: placeholder tag, no text,
    // no children, no declaration. The caller deletes it, freeing the document.
    static TXml* NewDocument();

    explicit TXml(const AnsiString& tag);
    TXml(const TXml&) = delete;
    TXml& operator=(const TXml&) = delete;
    virtual ~TXml();

    // Whole documents, on a root element. A failed load changes nothing.
    bool LoadXmlFile(const AnsiString& fileName);
    bool LoadXml(const AnsiString& text);
    // Writes the document to a new file and replaces fileName with it in one step.
    bool SaveXml(const AnsiString& fileName) const;
    AnsiString GetXml() const;

    const AnsiString& GetTag() const { return tag_; }
    void SetTag(const AnsiString& tag) { tag_ = tag; }

    // The element's text; empty when it has none.
    const AnsiString& GetContent() const { return content_; }
    void SetContent(const AnsiString& text) { content_ = text; }
    void SetContent(AnsiString&& text) { content_ = std::move(text); }

    // First direct child whose tag equals tag byte for byte; null when none.
    TXml* FindChild(const AnsiString& tag) const;
    // Appends a child after the last one and returns it; the tree owns it.
    TXml* NewChild(const AnsiString& tag, const AnsiString& text);
    int NumChildren() const { return static_cast<int>(children_.size()); }
    TXml* GetChild(int index) const { return children_.at(static_cast<size_t>(index)).get(); }

    const std::vector<XmlAttribute>& Attributes() const { return attributes_; }
    void AddAttribute(const AnsiString& name, const AnsiString& value);

    // The XML declaration of a document, with its attributes in file order.
    bool HasDeclaration() const { return hasDeclaration_; }
    const std::vector<XmlAttribute>& DeclarationAttributes() const { return declaration_; }
    void SetDeclaration(std::vector<XmlAttribute> attributes);

  private:
    bool Load(const char* data, std::size_t size);
    void TakeContentsOf(TXml& other);

    AnsiString tag_;
    AnsiString content_;
    std::vector<XmlAttribute> attributes_;
    std::vector<std::unique_ptr<TXml>> children_;
    bool hasDeclaration_ = false;
    std::vector<XmlAttribute> declaration_;
};
