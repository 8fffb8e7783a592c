#pragma once
// StorageNotice: tells the player when the game cannot save to its data
// folder, or soon may not: the level list's check of the free space warns
// before anything fails. A full disk gets the low-space message (which the
// error reporter also shows for the logged disk-full error), a folder that
// cannot be written or any other failed write the cannot-save message. A fault that
// began before the window system was up (the preferences could not be opened
// at start) is told once the first scene is uncovered, and so is a
// preferences file that was found damaged at start (it was kept aside, and
// the readable part of it kept, with what the backup adds): once, since the
// next start finds a healthy file. No message opens while a change of scene
// covers the screen, where it could be neither seen nor tapped; it waits until
// the new scene is uncovered. Each message is told once while the
// fault lasts, however many writers then fail too; it is told again only
// after writing has worked in between. Nothing is lost meanwhile: the
// preferences keep their changes and write them once writing works again.
//
// Lives on the services' object; one per process.

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {
enum class StorageFault;
}

class StorageNotice : public engine::Cloneable<StorageNotice> {
  public:
    static constexpr const char* kLowDiskSpaceMessage = "MessageWindow_LowDiskSpaceMessage";
    static constexpr const char* kCannotSaveMessage = "MessageWindow_CannotSaveMessage";
    // The preferences file was damaged: kept aside, and what could be read was kept.
    static constexpr const char* kProgressKeptAsideMessage =
        "MessageWindow_ProgressKeptAsideMessage";
    // The same, when the backup gave the progress back: only what was saved after it may be
    // missing.
    static constexpr const char* kProgressRestoredMessage =
        "MessageWindow_ProgressRestoredMessage";
    // The same, when nothing could be read back: the player starts afresh.
    static constexpr const char* kProgressLostMessage = "MessageWindow_ProgressLostMessage";

    // Shows a message on the dialog layer; set where the windows are registered.
    static inline std::function<void(const std::string& text)> showMessage;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnFault(engine::StorageFault fault);
    void OnLowDiskSpace();
    void OnRecovered();
    void Tell(const char* key);
    bool subscribed_ = false;
    const char* pending_ = nullptr;
    const char* keptAside_ = nullptr;  // the message on a damaged preferences file, until told
    const char* told_ = nullptr;  // the message of the fault that still lasts
};
