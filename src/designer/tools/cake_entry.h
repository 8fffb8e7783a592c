#pragma once
// CakeEntry: one saved cake of the device's store, as the manifest lists it:
// the name the user gave, the GUID that names its folder and never changes,
// and the time of its last save (local wall-clock time). A plain record; the
// store (SerializationManager) owns the entries and shares them.

#include <engine/text/date_time.h>

#include <optional>
#include <string>

namespace engine {
class JsonNode;
}

struct CakeEntry {
    static constexpr const char* kNameKey = "n";
    static constexpr const char* kGuidKey = "g";
    static constexpr const char* kDateKey = "d";
    // The name of the autosave slot.
    static constexpr const char* kAutoSaveName = "AUTOSAVE";

    engine::DateTime creationTime;
    std::string name;
    std::string guid;

    CakeEntry() = default;
    // A new entry: a fresh GUID, stamped now.
    explicit CakeEntry(std::string name);
    // The manifest's entry object: "n" the name, "g" the GUID, "d" the OLE date
    // (a missing date reads as 30 December 1899, 00:00).
    explicit CakeEntry(const engine::JsonNode& node);

    // One line without blanks: {"n":...,"g":...,"d":...}.
    std::string GetJSON() const;

    // The local wall-clock time of the game's clock.
    static engine::DateTime Now();
};
