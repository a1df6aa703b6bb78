#include "tool/file_in_folder.h"

#include "ground/file_names.h"
#include "tool/tool_error.h"

namespace tool {

std::string programFileInFolder(const std::string& name) {
    fileNames::FolderName found = fileNames::lookUp(name.c_str());
    if (found.twoSpellings) {
        char sentence[200];
        fileNames::describeTwoSpellings(found, sentence, sizeof sentence);
        fail("", sentence);
    }
    return name.size() < fileNames::nameCapacity ? found.name : name;
}

}  // namespace tool
