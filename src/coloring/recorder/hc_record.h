#pragma once
// The fill recording: one record per fill, in fill order, each with the orbit
// camera's state at that moment and the filled part named by its place in the
// cake description (tier, decoration or garnish position, part index), never
// by scene object — so a recording replays only on the cake it was made
// from. A record carries no time: whoever replays it sets the pace.
//
// Records are TypeSerializable data; HCRecordsList writes them as
// {"records":[...]} and reads them back through the registry of the nine
// kinds only. Replaying a record (Apply, ApplyNow, SelectNow) works on the
// live cake and palette it is given.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "base/type_serializable.h"

class CakeBackground;
class CakeBase;
class CakeDecor;
class CakeGarniture;
class CakeModel;
class CakePlate;
class CakeRibbon;
class CakeTable;
class CakeTopping;
class HCDecorsList;
class OutlineObject;
namespace engine {
class Node;
}

class HCRecord : public TypeSerializable {
  public:
    glm::vec3 cameraAngles{0.f};
    glm::vec3 cameraPan{0.f};
    float cameraDistance = 0.f;

    // Camera move, selection and fill, timed from now: the camera glides to the recorded state
    // from `delay` over `duration`, the entry is selected halfway and the part filled at the end.
    virtual void Apply(CakeModel& cakeModel, HCDecorsList& decorsList, float duration, float delay);
    virtual bool WillChangeSelection(CakeModel& cakeModel, HCDecorsList& decorsList);
    virtual void SelectNow(CakeModel& cakeModel, HCDecorsList& decorsList);
    virtual void ApplyNow(CakeModel& cakeModel, HCDecorsList& decorsList);
    virtual OutlineObject* GetTargetObject(CakeModel& cakeModel);

    // Registers the nine kinds with the record registry; the reader knows no others.
    static void RegisterKinds();

  protected:
    // Copies the orbit camera's current state.
    explicit HCRecord(std::string_view typeName);
    void WriteFields(engine::JsonNode& object) const override;
    void ReadFields(const engine::JsonNode& object) override;

    // What a kind fills on the live cake: the object and its palette entry.
    struct Target {
        OutlineObject* object = nullptr;
        int entry = -1;
        explicit operator bool() const { return object != nullptr; }
    };
    // The palette may be absent: the object is still found, with no entry.
    virtual Target Resolve(CakeModel&, HCDecorsList*) { return {}; }
    // The part index that the kind fills; -1 for the whole object.
    virtual int PartIndex() const { return -1; }
    // Plate, table and background ask for the selection change without the outline guard.
    virtual bool GuardSelectionCheck() const { return true; }

    // Selects `entry` halfway through and fills at the end, through the one fill of the level.
    static void ColorObject(CakeModel& cakeModel, HCDecorsList& decorsList, OutlineObject& outlineObject,
                            int partIndex, float duration, float delay, int entry);
    static void ColorObjectNow(CakeModel& cakeModel, HCDecorsList* decorsList, OutlineObject& outlineObject,
                               int partIndex);
};

// The kinds whose record names one part of a colorable object: the fields that place the object
// in the description come first, then the part's index.
class HCPartRecord : public HCRecord {
  public:
    int partIndex = -1;

  protected:
    using HCRecord::HCRecord;
    int PartIndex() const override { return partIndex; }
    void WriteFields(engine::JsonNode& object) const final;
    void ReadFields(const engine::JsonNode& object) final;
    // The kind's own place fields; plate, table and background have none.
    virtual void WritePlace(engine::JsonNode&) const {}
    virtual void ReadPlace(const engine::JsonNode&) {}
};

// The parts every tier has one of: base, topping and ribbon, placed by the tier's index.
class HCTierPartRecord : public HCPartRecord {
  public:
    int layerIndex = 0;

  protected:
    using HCPartRecord::HCPartRecord;
    void WritePlace(engine::JsonNode& object) const override;
    void ReadPlace(const engine::JsonNode& object) override;
};

class HCBaseRecord : public HCTierPartRecord {
  public:
    static constexpr std::string_view kTypeName = "HCBaseRecord, Frostory.Coloring";
    HCBaseRecord() : HCTierPartRecord(kTypeName) {}
    HCBaseRecord(const CakeBase& base, const engine::Node* part);

  protected:
    Target Resolve(CakeModel& cakeModel, HCDecorsList* decorsList) override;
};

class HCToppingRecord : public HCTierPartRecord {
  public:
    static constexpr std::string_view kTypeName = "HCToppingRecord, Frostory.Coloring";
    HCToppingRecord() : HCTierPartRecord(kTypeName) {}
    HCToppingRecord(const CakeTopping& topping, const engine::Node* part);

  protected:
    Target Resolve(CakeModel& cakeModel, HCDecorsList* decorsList) override;
};

class HCRibbonRecord : public HCTierPartRecord {
  public:
    static constexpr std::string_view kTypeName = "HCRibbonRecord, Frostory.Coloring";
    HCRibbonRecord() : HCTierPartRecord(kTypeName) {}
    HCRibbonRecord(const CakeRibbon& ribbon, const engine::Node* part);

  protected:
    Target Resolve(CakeModel& cakeModel, HCDecorsList* decorsList) override;
};

// The stored spelling of this kind's name is kept: recordings name it so.
class HCDecorRedord : public HCPartRecord {
  public:
    static constexpr std::string_view kTypeName = "HCDecorRedord, Frostory.Coloring";
    int decorIndex = 0;
    HCDecorRedord() : HCPartRecord(kTypeName) {}
    HCDecorRedord(const CakeDecor& decor, const engine::Node* part);

  protected:
    void WritePlace(engine::JsonNode& object) const override;
    void ReadPlace(const engine::JsonNode& object) override;
    Target Resolve(CakeModel& cakeModel, HCDecorsList* decorsList) override;
};

class HCGarnitureRecord : public HCPartRecord {
  public:
    static constexpr std::string_view kTypeName = "HCGarnitureRecord, Frostory.Coloring";
    int layerIndex = 0;
    int garnitureIndex = 0;
    HCGarnitureRecord() : HCPartRecord(kTypeName) {}
    HCGarnitureRecord(const CakeGarniture& garniture, const engine::Node* part);

  protected:
    void WritePlace(engine::JsonNode& object) const override;
    void ReadPlace(const engine::JsonNode& object) override;
    Target Resolve(CakeModel& cakeModel, HCDecorsList* decorsList) override;
};

class HCDecorGroupRecord : public HCRecord {
  public:
    static constexpr std::string_view kTypeName = "HCDecorGroupRecord, Frostory.Coloring";
    int decorGroupIndex = 0;
    HCDecorGroupRecord() : HCRecord(kTypeName) {}
    explicit HCDecorGroupRecord(const CakeDecor& member);

    void Apply(CakeModel& cakeModel, HCDecorsList& decorsList, float duration, float delay) override;
    bool WillChangeSelection(CakeModel& cakeModel, HCDecorsList& decorsList) override;
    void SelectNow(CakeModel& cakeModel, HCDecorsList& decorsList) override;
    void ApplyNow(CakeModel& cakeModel, HCDecorsList& decorsList) override;
    OutlineObject* GetTargetObject(CakeModel& cakeModel) override;

  protected:
    void WriteFields(engine::JsonNode& object) const override;
    void ReadFields(const engine::JsonNode& object) override;

  private:
    std::vector<CakeDecor*> Members(CakeModel& cakeModel) const;
    static void FillMembers(CakeModel& cakeModel, const std::vector<CakeDecor*>& members, HCDecorsList& decorsList);
};

// The parts the cake has one of: plate, table and background. Their entries are asked to change
// the selection without the outline guard.
class HCEnvironmentRecord : public HCPartRecord {
  protected:
    using HCPartRecord::HCPartRecord;
    bool GuardSelectionCheck() const override { return false; }
};

class HCPlateRecord : public HCEnvironmentRecord {
  public:
    static constexpr std::string_view kTypeName = "HCPlateRecord, Frostory.Coloring";
    HCPlateRecord() : HCEnvironmentRecord(kTypeName) {}
    HCPlateRecord(const CakePlate& plate, const engine::Node* part);

  protected:
    Target Resolve(CakeModel& cakeModel, HCDecorsList* decorsList) override;
};

class HCTableRecord : public HCEnvironmentRecord {
  public:
    static constexpr std::string_view kTypeName = "HCTableRecord, Frostory.Coloring";
    HCTableRecord() : HCEnvironmentRecord(kTypeName) {}
    HCTableRecord(const CakeTable& table, const engine::Node* part);

  protected:
    Target Resolve(CakeModel& cakeModel, HCDecorsList* decorsList) override;
};

class HCBackgroundRecord : public HCEnvironmentRecord {
  public:
    static constexpr std::string_view kTypeName = "HCBackgroundRecord, Frostory.Coloring";
    HCBackgroundRecord() : HCEnvironmentRecord(kTypeName) {}
    HCBackgroundRecord(const CakeBackground& background, const engine::Node* part);

  protected:
    Target Resolve(CakeModel& cakeModel, HCDecorsList* decorsList) override;
};

class HCRecordsList {
  public:
    std::vector<std::shared_ptr<HCRecord>> records;

    HCRecordsList() = default;
    // Reads a recording; throws (and keeps nothing) when a record is of no known kind or names a
    // part by a negative position.
    explicit HCRecordsList(std::string_view jsonStr);

    std::string ToJSON() const;

    void RecordBaseColoring(const CakeBase& cakeBase, const engine::Node* part);
    void RecordToppingColoring(const CakeTopping& cakeTopping, const engine::Node* part);
    void RecordRibbonColoring(const CakeRibbon& cakeRibbon, const engine::Node* part);
    void RecordDecorColoring(const CakeDecor& cakeDecor, const engine::Node* part);
    void RecordDecorGroupColoring(const CakeDecor& cakeDecorFromGroup);
    void RecordGarnitureColoring(const CakeGarniture& cakeGarniture, const engine::Node* part);
    void RecordPlateColoring(const CakePlate& cakePlate, const engine::Node* part);
    void RecordTableColoring(const CakeTable& cakeTable, const engine::Node* part);
    void RecorBackgroundColoring(const CakeBackground& cakeBackground, const engine::Node* part);
};
