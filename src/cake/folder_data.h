#pragma once
// FolderData: one folder of the designer's item lists, as the catalogue names it.

#include <string>

struct FolderData {
    // Stands for "no folder".
    static constexpr const char* emptyFolder = "None";

    std::string id;
};
