/*
 * Turns a saved-cake record into its manifest text and back through the same three keys, and
 * stamps new records with the current time and a fresh GUID.
 */
#include "designer/tools/cake_entry.h"

#include <engine/core/clock.h>
#include <engine/core/engine.h>
#include <engine/storage/json_node.h>
#include <engine/text/guid.h>
#include <fmt/format.h>

#include <cmath>

namespace {
// OLE Automation day zero: 30 December 1899, 00:00.
engine::DateTime OleEpoch() { return *engine::DateTime::FromOleDate(0.0); }
}  // namespace

CakeEntry::CakeEntry(std::string name) : creationTime(Now()), name(std::move(name)), guid(engine::NewGuid()) {}

CakeEntry::CakeEntry(const engine::JsonNode& node)
    : name(node[kNameKey].AsString()), guid(node[kGuidKey].AsString()) {
    const double ole = node[kDateKey].AsDouble(0.0);
    // NaN and infinity skip the conversion, and a number FromOleDate refuses comes back empty;
    // both end at day zero, as a missing date does.
    const auto date = std::isfinite(ole) ? engine::DateTime::FromOleDate(ole) : std::nullopt;
    creationTime = date ? *date : OleEpoch();
}

std::string CakeEntry::GetJSON() const {
    return fmt::format("{{\"{}\":\"{}\",\"{}\":\"{}\",\"{}\":{}}}", kNameKey, engine::JsonEscape(name), kGuidKey,
                       engine::JsonEscape(guid), kDateKey, creationTime.ToOleDate());
}

engine::DateTime CakeEntry::Now() {
    // Without an engine instance the system clock stands in.
    if (engine::Engine::Exists()) return engine::DateTime::Now(engine::Time());
    return engine::DateTime::FromWallTime(engine::Clock::WallTime::clock::now(), 0);
}
