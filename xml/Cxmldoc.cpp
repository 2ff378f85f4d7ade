#include "xml/Cxmldoc.h"

#include "classlib/Exception.h"
#include "xmlkit/Xml.h"

CXmlDoc::CXmlDoc(const AnsiString& fileName) {
    try {
        if (!Node->LoadXmlFile(fileName))
            throw Exception("Unable to load XML data from file");
        FileName = fileName;
    } catch (...) {
        FreeDocument();
        throw;
    }
}

CXmlDoc::CXmlDoc(const AnsiString& fileName, const AnsiString& rootTag) {
    try {
        Node->SetTag(rootTag);
        if (!Node->SaveXml(fileName))
            throw Exception("Unable to create XML document");
        FileName = fileName;
    } catch (...) {
        FreeDocument();
        throw;
    }
}

CXmlDoc::~CXmlDoc() {
    delete Node;
}

bool CXmlDoc::Save() {
    if (!Node->SaveXml(FileName))
        throw Exception("Unable to save XML data to file.");
    return true;
}

// No destructor runs for an object whose constructor raises, so a constructor
// that fails frees the new document itself.
void CXmlDoc::FreeDocument() {
    delete Node;
    Node = nullptr;
}
