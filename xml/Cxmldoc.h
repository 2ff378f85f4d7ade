#pragma once
// A whole XML document and the file it belongs to. The root element is the
// node itself; the document is freed with the CXmlDoc.
#include "xml/Cxmlnode.h"

// Turns a file's bytes into the text that a document is read from.
typedef AnsiString (*TXmlFileFilter)(const AnsiString& bytes);

class CXmlDoc : public CXmlNode {
  public:
    // Loads an existing file; raises "Unable to load XML data from file".
    explicit CXmlDoc(const AnsiString& fileName);
    // The same, reading the text that filter makes of the file's bytes.
    CXmlDoc(const AnsiString& fileName, TXmlFileFilter filter);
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
    static AnsiString FilteredFileText(const AnsiString& fileName, TXmlFileFilter filter);
    void FreeDocument();
};
