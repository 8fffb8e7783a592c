#pragma once
// UISkin: the seasonal skins, sets of replacement pictures and decorations
// for the interface, each tied to calendar periods and languages. Reads the
// shipped "skins" once; skin 0 is the everyday look. The current skin is
// remembered under "SelectedSkin". Which skin applies is decided by
// UISkinTimeChecker; the assets live under "UISkin/<skin>/<asset>".
// Process-wide; main thread only.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {
class JsonNode;
}

class UISkin {
public:
    // Local wall-clock time in seconds since 1970-01-01 00:00, no time zone applied.
    using LocalTime = std::int64_t;
    static constexpr LocalTime kEarliest = INT64_MIN;
    static constexpr LocalTime kLatest = INT64_MAX;
    static constexpr const char* kPrefsKey = "SelectedSkin";

    struct Condition {
        LocalTime startDate = kEarliest;
        LocalTime endDate = kLatest;
        std::vector<std::string> langsOnly;
        std::vector<std::string> langsExcept;
        bool Match(LocalTime date, const std::string& lang) const;
    };

    struct Skin {
        std::string name;
        std::vector<Condition> conditions;
        bool CanApply(LocalTime date, const std::string& lang) const;
    };

    static void Init();
    static const Skin& currentSkin();
    static int skinIndex();
    static void SetSkinIndex(int index);
    static int skinsCount();
    static const std::vector<Skin>& skins();
    static engine::Event<>& OnSkinChanged();

    // Replaces the skins with those of `table` (the shape of the shipped resource).
    static void Load(const engine::JsonNode& table);

    // "2023-12-20" (midnight) or "2023-12-20 18:30[:15]"; throws std::invalid_argument otherwise.
    static LocalTime ParseDate(const std::string& text);
    // The device's local wall-clock time now, from the engine's clock.
    static LocalTime Now();
    // The path of a skin asset: "UISkin/" + skin + "/" + asset.
    static std::string AssetPath(const std::string& asset);
};
