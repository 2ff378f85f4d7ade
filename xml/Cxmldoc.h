#pragma once
// A whole XML document and the file it belongs to. The root element is the
// node itself; the document is freed with the CXmlDoc.
#include "xml/Cxmlnode.h"

class CXmlDoc : public CXmlNode {
  public:
    // Loads an existing file; raises "Unable to load XML data from file".
    explicit CXmlDoc(const AnsiString& fileName);
    // Makes a new document with this root tag and writes it to the file at
    // once; raises "Unable to create XML document".
    CXmlDoc(const AnsiString& fileName, const AnsiString& rootTag);
    CXmlDoc(const CXmlDoc&) = delete;
    CXmlDoc& operator=(const CXmlDoc&) = delete;
    ~CXmlDoc();

    // Rewrites the file with the whole document and returns true; raises
    // "Unable to save XML data to file." when it cannot, leaving the file as
    // it was and the document unchanged.
    bool Save();

    AnsiString FileName;

  private:
    void FreeDocument();
};
