#pragma once
// ColoredObject: the outline object that also owns a part's real colors. For
// every renderer and material slot it remembers the color the item came with
// and the color it has now, applies the cake description's overrides,
// reports color changes made in the designer, and restores the item's own
// colors. Colors always go to the renderer's private material copies, never
// to the item's shared assets; while the outline look is on, they go to the
// materials it set aside, which the part shows again once filled.
// ExtendedColoredObject adds the same for emission colors.

#include <engine/core/event.h>
#include <engine/core/math.h>

#include <functional>
#include <vector>

#include "cake/live/outline_object.h"

class ColorOverrideData;

// A color of one material slot changed: renderer index, material index, new color.
using ColorChangeEvent = engine::Event<int, int, engine::Color>;

class ColoredObject : public engine::Cloneable<ColoredObject, OutlineObject> {
  public:
    ColoredObject() = default;
    ColoredObject(const ColoredObject& other);

    ColorChangeEvent onColorChange;
    engine::Event<> onAllColorsRemove;

    const std::vector<engine::MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<std::vector<engine::Color>>& initColors() const { return initColors_; }
    const std::vector<std::vector<engine::Color>>& currColors() const { return currColors_; }

    bool nonColorizable() const { return nonColorizable_; }
    // Whether `renderer` is hidden only for the first frames of the part it belongs to, which
    // shows it then: a cake is framed while its parts' renderers are still hidden.
    static bool ShowsLater(const engine::MeshRenderer& renderer);
    void SetNonColorizable(bool value);
    void SetNonColorizableWithoutNotify(bool value) { nonColorizable_ = value; }
    void ApplyNonColorizable();

    virtual void CheckColor();
    void SetColor(int rendererIndex, int materialIndex, engine::Color color);
    void SetColor(const ColorOverrideData& data);
    void SetColor(engine::Color color);
    void ResetColors();
    void CopyInitColors(const ColoredObject& coloredObject);
    engine::Color GetFirstColor() const;
    std::vector<ColorOverrideData> GetAllColors() const;
    void RemoveAllCollors();
    void SetLayer(std::string_view layer) override;
    // A copy of a live part takes the part's own materials, not the outline look it may be
    // wearing, and starts its color tables from them.
    virtual void TakeOwnMaterialsOf(const ColoredObject& source);

    // A live part counts in the colored-objects tracker from its creation to its destruction.
    void Awake() override;
    void OnDestroy() override;

  protected:
    // Shared by the base and emission tables.
    using Table = std::vector<std::vector<engine::Color>>;
    using Reader = std::function<engine::Color(const engine::Material*)>;
    Table BuildTable(const Reader& read) const;
    // The material a color change of slot (r, m) goes to now, or null; `live` tells which.
    engine::Material* TargetMaterial(int r, int m, bool& live) const;
    bool SlotInRange(int r, int m, const Table& table) const;
    void CheckTable(Table& table, const Reader& read, ColorChangeEvent& event);

    std::vector<engine::MeshRenderer*> meshRenderers_;

  private:
    engine::Routine ShowRenderersLater();
    Table initColors_;
    Table currColors_;
    bool nonColorizable_ = false;
    bool renderersHeld_ = false;
};

class ExtendedColoredObject : public engine::Cloneable<ExtendedColoredObject, ColoredObject> {
  public:
    ExtendedColoredObject() = default;
    ExtendedColoredObject(const ExtendedColoredObject& other) : Cloneable(other) {}

    ColorChangeEvent onEmissionColorChange;
    engine::Event<> onAllEmissionColorsRemove;

    const Table& initEmissionColors() const { return initEmissionColors_; }
    const Table& currEmissionColors() const { return currEmissionColors_; }

    void CheckColor() override;
    // Commits only the emission colours; ColoredObject::CheckColor commits only the base ones.
    void CheckEmissionColor();
    void TakeOwnMaterialsOf(const ColoredObject& source) override;
    void SetEmissionColor(int rendererIndex, int materialIndex, engine::Color color);
    void SetEmissionColor(const ColorOverrideData& data);
    void SetEmissionColor(engine::Color color);
    void ResetEmissionColors();
    void CopyInitEmissionColors(const ExtendedColoredObject& coloredObject);
    engine::Color GetFirstEmissionColor() const;
    std::vector<ColorOverrideData> GetAllEmissionColors() const;
    void RemoveAllEmissionCollors();

    void Awake() override;

  private:
    Table initEmissionColors_;
    Table currEmissionColors_;
};
