/*
 * Holds the one shared record. Set may destroy the previous one, so callers should not keep the
 * reference Current returns.
 */
#include "levels/player_record.h"

namespace {
std::shared_ptr<PlayerRecord>& Installed() {
    static std::shared_ptr<PlayerRecord> record = std::make_shared<MemoryPlayerRecord>();
    return record;
}
}  // namespace

PlayerRecord& PlayerRecord::Current() { return *Installed(); }

void PlayerRecord::Set(std::shared_ptr<PlayerRecord> record) {
    Installed() = record ? std::move(record) : std::make_shared<MemoryPlayerRecord>();
}
