#pragma once
// One element of a document, seen through tags and texts. A CXmlNode does not
// own its element: the element belongs to its document and lives as long as it.
#include "classlib/AnsiString.h"

class TXml;

class CXmlNode {
  public:
    explicit CXmlNode(TXml* node);

    // The first direct child with this tag, appended when there is none;
    // null for an empty tag. The caller deletes the result.
    CXmlNode* GetChild(const AnsiString& tag);
    // A new child with this tag and no text after the last child; null and no
    // change for an empty tag. The caller deletes the result.
    CXmlNode* AddChild(const AnsiString& tag);
    bool HasChild(const AnsiString& tag);

    AnsiString GetText();
    // Replaces the element's whole text; its child elements stay.
    void SetText(const AnsiString& text);

    TXml* Node;

  protected:
    // A new, empty document whose root this node is; only a CXmlDoc, which
    // frees the document, is made this way.
    CXmlNode();
};
