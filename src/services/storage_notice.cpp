#include "services/storage_notice.h"

#include <utility>

#include "app/scenes/scenes_manager.h"
#include "bundles/level_preview_cleaner.h"
#include "engine/core/engine.h"
#include "engine/storage/preferences.h"
#include "engine/storage/storage_health.h"
#include "services/service_host.h"

void StorageNotice::Start() {
    engine::StorageHealth::OnFault().Add(this, &StorageNotice::OnFault);
    engine::StorageHealth::OnRecovered().Add(this, &StorageNotice::OnRecovered);
    // The level list's check of the free space, before anything fails.
    LevelPreviewCleaner::OnLowDiskSpace().Add(this, &StorageNotice::OnLowDiskSpace);
    subscribed_ = true;
    if (engine::Engine::Exists()) {
        const auto& prefs = engine::Engine::Get().prefs();
        if (prefs.restoredFromBackup())
            keptAside_ = kProgressRestoredMessage;
        else if (!prefs.movedAsideTo().empty())
            keptAside_ = prefs.recoveredCount() == 0 ? kProgressLostMessage : kProgressKeptAsideMessage;
    }
    const auto fault = engine::StorageHealth::current();
    if (fault == engine::StorageFault::None) return;
    Tell(fault == engine::StorageFault::DiskFull ? kLowDiskSpaceMessage : kCannotSaveMessage);
}

void StorageNotice::OnDestroy() {
    if (!subscribed_) return;
    engine::StorageHealth::OnFault().Remove(this, &StorageNotice::OnFault);
    engine::StorageHealth::OnRecovered().Remove(this, &StorageNotice::OnRecovered);
    LevelPreviewCleaner::OnLowDiskSpace().Remove(this, &StorageNotice::OnLowDiskSpace);
    subscribed_ = false;
}

void StorageNotice::OnLowDiskSpace() {
    Tell(kLowDiskSpaceMessage);
}

void StorageNotice::OnFault(engine::StorageFault fault) {
    // The error reporter may show the low-space message for the same fault; the one message
    // window is reused.
    Tell(fault == engine::StorageFault::DiskFull ? kLowDiskSpaceMessage : kCannotSaveMessage);
}

void StorageNotice::OnRecovered() {
    told_ = nullptr;
}

void StorageNotice::Tell(const char* key) {
    // A read-only folder fails every writer in turn; the player hears of it once.
    if (told_ == key && engine::StorageHealth::current() != engine::StorageFault::None) return;
    told_ = key;
    // Faults come from inside a write (the preferences commit at the end of a frame): the window
    // opens on the next update.
    pending_ = key;
}

void StorageNotice::Update() {
    // A change of scene closes the windows it finds once its cover is up: the notice is told in
    // the scene that follows.
    if (ScenesManager::isFadeShown) return;
    if (keptAside_) {
        const char* key = std::exchange(keptAside_, nullptr);
        if (showMessage) showMessage(ServiceHost::Get().localize(key));
    }
    if (!pending_) return;
    const char* key = pending_;
    pending_ = nullptr;
    if (showMessage) showMessage(ServiceHost::Get().localize(key));
}
