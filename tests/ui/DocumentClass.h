// A document type registered for one test: an extension below
// HKEY_CLASSES_ROOT that names a class of its own, whose verbs run the given
// commands. Removed again at the end of the test.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ui {

class DocumentClass {
  public:
    // `verbs` pairs a verb ("open", "runas") with its command line, in which
    // "%1" stands for the document.
    DocumentClass(const std::string& extension,
                  const std::vector<std::pair<std::string, std::string>>& verbs);
    ~DocumentClass();
    DocumentClass(const DocumentClass&) = delete;
    DocumentClass& operator=(const DocumentClass&) = delete;

    // The class's key, for values beyond the command (ddeexec ...).
    const std::string& classKey() const { return class_; }

  private:
    std::string extension_;
    std::string class_;
};

// A command line that starts `program` with `verbName` as its first argument
// and the document as its second: the helper's record then tells which verb
// the shell ran.
std::string handlerCommand(const std::string& program, const std::string& verbName);

} // namespace ui
