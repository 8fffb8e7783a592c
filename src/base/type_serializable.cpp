/*
 * Keeps a process-wide map from type name to factory and uses it to turn stored JSON back into
 * records. ToJSON writes the name beside the fields; Read looks that name up, has the factory
 * build a default record and lets the record fill itself in. A type must therefore be registered
 * before its first Read.
 */
#include "base/type_serializable.h"

#include <fmt/format.h>

#include <typeindex>
#include <unordered_map>

namespace {

struct Entry {
    std::type_index type;
    std::function<std::shared_ptr<TypeSerializable>()> factory;
};

std::unordered_map<std::string, Entry>& Registry() {
    // Built on first use, so a registration made during static initialization elsewhere finds it
    // ready.
    static std::unordered_map<std::string, Entry> registry;
    return registry;
}

}  // namespace

void TypeSerializable::Register(std::string typeName, const std::type_info& type, Factory factory) {
    auto& registry = Registry();
    // Registering the same type again keeps the first factory; only a different type under the
    // same name throws.
    if (auto it = registry.find(typeName); it != registry.end()) {
        if (it->second.type != std::type_index(type))
            throw std::logic_error(fmt::format("record type name \"{}\" is taken", typeName));
        return;
    }
    registry.emplace(std::move(typeName), Entry{std::type_index(type), std::move(factory)});
}

bool TypeSerializable::IsRegistered(std::string_view typeName) {
    return Registry().contains(std::string(typeName));
}

std::string TypeSerializable::ToJSON() const {
    engine::JsonNode object = engine::JsonNode::MakeObject();
    object.Set("typeStr", engine::JsonNode::MakeString(typeStr));
    WriteFields(object);
    return object.ToJson();
}

std::shared_ptr<TypeSerializable> TypeSerializable::Read(std::string_view json) {
    if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) return nullptr;
    std::string error;
    std::optional<engine::JsonNode> node = engine::JsonNode::Parse(json, &error);
    if (!node) throw std::invalid_argument("record is not JSON: " + error);
    if (node->isNull()) return nullptr;
    if (!node->isObject()) throw std::invalid_argument("record is not a JSON object");
    const std::string typeName = (*node)["typeStr"].AsString();
    const auto& registry = Registry();
    auto it = registry.find(typeName);
    if (it == registry.end())
        throw UnknownTypeError(fmt::format("unknown record type \"{}\"", typeName));
    std::shared_ptr<TypeSerializable> record = it->second.factory();
    record->ReadFields(*node);
    // Set last, so the record carries the name it was found under whatever ReadFields did.
    record->typeStr = typeName;
    return record;
}
