/*
 * Builds a document type from default values: the extension's names the class, each verb's holds
 * its command; construction clears both trees first, destruction clears them again.
 */
#include "DocumentClass.h"

#include "ClassesRoot.h"

namespace ui {

DocumentClass::DocumentClass(const std::string& extension,
                             const std::vector<std::pair<std::string, std::string>>& verbs)
    : extension_(extension), class_("TovarunTest" + extension) {
    deleteClassesTree(extension_);
    deleteClassesTree(class_);
    writeDefaultValue(extension_, class_);
    for (const auto& verb : verbs)
        writeDefaultValue(class_ + "\\shell\\" + verb.first + "\\command", verb.second);
}

DocumentClass::~DocumentClass() {
    deleteClassesTree(extension_);
    deleteClassesTree(class_);
}

std::string handlerCommand(const std::string& program, const std::string& verbName) {
    // Quotes keep a program or document path with blanks one argument.
    return "\"" + program + "\" " + verbName + " \"%1\"";
}

} // namespace ui
