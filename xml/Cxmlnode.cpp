/*
 * Gives handles to the elements of an XML tree: each call goes to the wrapped element, and a child
 * comes back as a new handle that points into the same tree.
 */
#include "xml/Cxmlnode.h"

#include "xmlkit/Xml.h"

CXmlNode::CXmlNode(TXml* node) : Node(node) {}

CXmlNode::CXmlNode() : Node(TXml::NewDocument()) {}

CXmlNode* CXmlNode::GetChild(const AnsiString& tag) {
    if (tag.empty())
        return nullptr;
    // The search runs twice here, so GetChild never wraps a null element.
    if (HasChild(tag))
        return new CXmlNode(Node->FindChild(tag));
    return AddChild(tag);
}

CXmlNode* CXmlNode::AddChild(const AnsiString& tag) {
    if (tag.empty())
        return nullptr;
    return new CXmlNode(Node->NewChild(tag, AnsiString()));
}

bool CXmlNode::HasChild(const AnsiString& tag) {
    return Node->FindChild(tag) != nullptr;
}

AnsiString CXmlNode::GetText() {
    return Node->GetContent();
}

void CXmlNode::SetText(const AnsiString& text) {
    Node->SetContent(text);
}
