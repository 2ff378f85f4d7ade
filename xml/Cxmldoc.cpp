#include "xml/Cxmldoc.h"

#include "classlib/Exception.h"
#include "xmlkit/FileRead.h"
#include "xmlkit/Xml.h"

#include <exception>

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

CXmlDoc::CXmlDoc(const AnsiString& fileName, TXmlFileFilter filter) {
    try {
        if (!Node->LoadXml(FilteredFileText(fileName, filter)))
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

// The file is read by the kit's rules (whole, and not empty); a file that
// cannot be read, or a filter that fails, is a file that cannot be loaded.
AnsiString CXmlDoc::FilteredFileText(const AnsiString& fileName, TXmlFileFilter filter) {
    try {
        xmlkit::FileBytes bytes;
        if (!xmlkit::ReadWholeFile(fileName, bytes))
            throw Exception("Unable to load XML data from file");
        return filter(AnsiString(bytes.data.get(), bytes.size));
    } catch (const std::exception&) {
        throw Exception("Unable to load XML data from file");
    }
}
