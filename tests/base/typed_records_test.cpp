#include <gtest/gtest.h>

#include <typeinfo>

#include "base/type_serializable.h"

namespace {

struct FillStep : TypeSerializable {
    static constexpr std::string_view kTypeName = "Frostory.FillStep";
    FillStep() : TypeSerializable(kTypeName) {}
    int piece = 0;
    float time = 0.f;

  protected:
    void WriteFields(engine::JsonNode& o) const override {
        o.Set("piece", engine::JsonNode::MakeNumber(std::to_string(piece)));
        o.Set("time", engine::JsonNode::MakeNumber(std::to_string(time)));
    }
    void ReadFields(const engine::JsonNode& o) override {
        piece = o["piece"].AsInt();
        time = o["time"].AsFloat();
    }
};

struct CameraStep : TypeSerializable {
    static constexpr std::string_view kTypeName = "Frostory.CameraStep";
    CameraStep() : TypeSerializable(kTypeName) {}
    std::string curve;

  protected:
    void WriteFields(engine::JsonNode& o) const override {
        o.Set("curve", engine::JsonNode::MakeString(curve));
    }
    void ReadFields(const engine::JsonNode& o) override { curve = o["curve"].AsString(); }
};

// Claims a registered name without being that type.
struct Impostor : TypeSerializable {
    static constexpr std::string_view kTypeName = "Frostory.FillStep";
    Impostor() : TypeSerializable(kTypeName) {}

  protected:
    void WriteFields(engine::JsonNode&) const override {}
    void ReadFields(const engine::JsonNode&) override {}
};

class TypedRecords : public testing::Test {
  protected:
    void SetUp() override {
        TypeSerializable::Register<FillStep>();
        TypeSerializable::Register<CameraStep>();
    }
};

}  // namespace

TEST_F(TypedRecords, RoundTripAsTheirOwnType) {
    FillStep step;
    step.piece = 12;
    step.time = 1.5f;
    const std::string json = step.ToJSON();
    EXPECT_TRUE(json.starts_with(R"({"typeStr":"Frostory.FillStep",)")) << json;

    // Read through the base type: the stored name picks the concrete one.
    const auto any = TypeSerializable::FromJSON<TypeSerializable>(json);
    ASSERT_TRUE(any);
    EXPECT_EQ(typeid(*any), typeid(FillStep));
    const auto back = TypeSerializable::FromJSON<FillStep>(json);
    EXPECT_EQ(back->piece, 12);
    EXPECT_EQ(back->time, 1.5f);
    EXPECT_EQ(back->typeStr, "Frostory.FillStep");
}

TEST_F(TypedRecords, RefusesWhatItCannotTrust) {
    CameraStep camera;
    EXPECT_THROW(TypeSerializable::FromJSON<FillStep>(camera.ToJSON()), std::bad_cast);
    EXPECT_THROW(TypeSerializable::FromJSON<FillStep>(R"({"typeStr":"System.IO.File","piece":1})"),
                 TypeSerializable::UnknownTypeError);
    EXPECT_THROW(TypeSerializable::FromJSON<FillStep>(R"({"piece":1})"),
                 TypeSerializable::UnknownTypeError);
    EXPECT_THROW(TypeSerializable::FromJSON<FillStep>("{\"typeStr\":"), std::invalid_argument);
    EXPECT_THROW(TypeSerializable::FromJSON<FillStep>("[1,2]"), std::invalid_argument);
    EXPECT_EQ(TypeSerializable::FromJSON<FillStep>(""), nullptr);
    EXPECT_EQ(TypeSerializable::FromJSON<FillStep>("null"), nullptr);
    EXPECT_FALSE(TypeSerializable::IsRegistered("System.IO.File"));
    // A second type cannot take a registered name.
    EXPECT_THROW(TypeSerializable::Register<Impostor>(), std::logic_error);
    EXPECT_NO_THROW(TypeSerializable::Register<FillStep>());
}
