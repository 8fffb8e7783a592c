#pragma once
// TypeSerializable: a record stored as JSON together with the name of its
// concrete type, so that a list of mixed records (the fill recorder's) reads
// back as the same types. A record type names itself (kTypeName), writes and
// reads its own fields, and is registered once by its owner before its records
// are read. Reading resolves the stored name against that registry only: a
// name that was never registered is an error, never a type built on trust.
//
//     struct FillStep : TypeSerializable {
//         static constexpr std::string_view kTypeName = "Frostory.Coloring.FillStep";
//         FillStep() : TypeSerializable(kTypeName) {}
//         ...
//     };
//     TypeSerializable::Register<FillStep>();
//     auto step = TypeSerializable::FromJSON<FillStep>(text);

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/storage/json_node.h"

class TypeSerializable {
  public:
    // A stored type name that no record type registered.
    class UnknownTypeError : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    virtual ~TypeSerializable() = default;

    // The concrete type's name, as registered.
    std::string typeStr;

    // Compact JSON: "typeStr" first, then the record's own fields.
    std::string ToJSON() const;

    // The record in `json` as a T. Null for an empty or null text; throws
    // std::invalid_argument for text that is not JSON, UnknownTypeError for an
    // unregistered type name and std::bad_cast when the record is no T.
    template <class T>
    static std::shared_ptr<T> FromJSON(std::string_view json) {
        std::shared_ptr<TypeSerializable> record = Read(json);
        if (!record) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(record);
        if (!typed) throw std::bad_cast();
        return typed;
    }

    template <class T>
    static void Register() {
        Register(std::string(T::kTypeName), typeid(T), [] { return std::make_shared<T>(); });
    }
    static bool IsRegistered(std::string_view typeName);

  protected:
    explicit TypeSerializable(std::string_view typeName) : typeStr(typeName) {}
    TypeSerializable(const TypeSerializable&) = default;
    TypeSerializable& operator=(const TypeSerializable&) = default;

    // The record's own fields, by name; a base record type writes its fields before its subclass's.
    virtual void WriteFields(engine::JsonNode& object) const = 0;
    // Missing members keep their defaults.
    virtual void ReadFields(const engine::JsonNode& object) = 0;

  private:
    using Factory = std::function<std::shared_ptr<TypeSerializable>()>;
    // Throws std::logic_error when `typeName` is taken by another type.
    static void Register(std::string typeName, const std::type_info& type, Factory factory);
    static std::shared_ptr<TypeSerializable> Read(std::string_view json);
};
