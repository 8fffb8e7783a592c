#pragma once
// Helpers shared by the cake tests: fixtures and parsing a cake from text.

#include <engine/assets/resources.h>
#include <engine/storage/json_node.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "cake/cake_info.h"

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(engine::Resources::SourceTree() / "tests/cake/fixtures" / name,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cake that `text` describes; fails the test when the text is rejected.
inline std::shared_ptr<CakeInfo> ReadCake(const std::string& text) {
    std::string error;
    auto cake = CakeInfo::FromJSON(text, &error);
    EXPECT_TRUE(cake) << error;
    return cake ? cake : std::make_shared<CakeInfo>(*engine::JsonNode::Parse("{}"));
}

// A stored cake around one tier's members.
inline std::string CakeWithLayer(const std::string& layerMembers) {
    return "{\"layers\":[{" + layerMembers + "}]}";
}
