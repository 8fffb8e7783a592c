#pragma once
// FolderData: one folder of the designer's item lists in the item catalogue.

#include <string>

#include "engine/storage/json_node.h"

struct FolderData {
    // Stands for "no folder".
    static constexpr const char* emptyFolder = "None";

    std::string id;

    FolderData() = default;
    explicit FolderData(const engine::JsonNode& node) : id(node["name"].AsString()) {}
};
