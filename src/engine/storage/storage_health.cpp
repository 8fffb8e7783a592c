/*
 * Keeps a map from each failing writer to its fault and turns changes in that map into log lines
 * and events. A failure report adds or changes an entry, a success report erases one, and the
 * recovery event is sent when the last entry goes. The map and the name of the writer that broke a
 * healthy state share one static, which the queries read without changing it.
 */
#include "engine/storage/storage_health.h"

#include <cerrno>

#include "engine/core/log.h"

namespace engine {

StorageFault StorageFaultFromErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return StorageFault::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return StorageFault::ReadOnly;
        default:
            return StorageFault::Other;
    }
}

const char* ToString(StorageFault fault) {
    switch (fault) {
        case StorageFault::None:
            return "None";
        case StorageFault::DiskFull:
            return "DiskFull";
        case StorageFault::ReadOnly:
            return "ReadOnly";
        case StorageFault::Other:
            return "Other";
    }
    return "Other";
}

StorageHealth::State& StorageHealth::state() {
    static State s;
    return s;
}

void StorageHealth::ReportFailure(const std::string& writer, StorageFault fault, const std::string& detail) {
    // A None stored in the map would make current() answer None while a writer is still failing.
    if (fault == StorageFault::None) fault = StorageFault::Other;
    auto& s = state();
    const auto it = s.failing.find(writer);
    if (it != s.failing.end() && it->second == fault) return;  // told already
    // Read before the insert below, which makes the map non-empty.
    const bool wasHealthy = s.failing.empty();
    s.failing[writer] = fault;
    if (wasHealthy) s.first = writer;
    if (fault == StorageFault::DiskFull)
        Log::Error("StorageHealth: {}: {} ({})", writer, kDiskFullText, detail);
    else if (fault == StorageFault::ReadOnly)
        Log::Error("StorageHealth: {}: cannot write, the folder is read-only ({})", writer, detail);
    else
        Log::Error("StorageHealth: {}: cannot write ({})", writer, detail);
    // Sent after the map is updated, so a handler that asks current() sees this failure. It is
    // sent again when a writer's fault changes kind.
    OnFault().Invoke(fault);
}

void StorageHealth::ReportSuccess(const std::string& writer) {
    auto& s = state();
    // Ordinary successful writes end here: erase returns 0 for a writer that was not failing, so
    // nothing is logged or sent.
    if (s.failing.empty() || s.failing.erase(writer) == 0) return;
    Log::Info("StorageHealth: {}: writing works again", writer);
    if (s.first == writer) s.first = s.failing.empty() ? std::string() : s.failing.begin()->first;
    if (s.failing.empty()) OnRecovered().Invoke();
}

StorageFault StorageHealth::current() {
    const auto& s = state();
    if (s.failing.empty()) return StorageFault::None;
    const auto it = s.failing.find(s.first);
    return it != s.failing.end() ? it->second : s.failing.begin()->second;
}

bool StorageHealth::failing(const std::string& writer) {
    return state().failing.count(writer) != 0;
}

Event<StorageFault>& StorageHealth::OnFault() {
    static Event<StorageFault> e;
    return e;
}

Event<>& StorageHealth::OnRecovered() {
    static Event<> e;
    return e;
}

void StorageHealth::Reset() {
    // Handlers subscribed to the two events stay, and no recovery event is sent.
    state() = State{};
}

}  // namespace engine
