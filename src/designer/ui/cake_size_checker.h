#pragma once
// CakeSizeChecker: warns the cake's author when the cake has grown too large
// to colour comfortably: at 300 colourable parts, and again each time 20 more
// have been added, with the window "MessageForArtists" (only while no other
// window is open). While a play-tested cake is being rebuilt it waits until
// that cake is complete. It reads the scene's count of colourable parts and
// holds nothing of the cake.

#include <engine/core/component.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>

class CakeSizeChecker : public engine::Cloneable<CakeSizeChecker> {
  public:
    static constexpr int warningCount = 300;
    static constexpr int warningInterval = 20;
    static constexpr const char* kWindowName = "MessageForArtists";

    int currentCount = 0;
    int lastWarnedCount = 0;
    bool skipCheck = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Judges a new count of colourable parts.
    void OnCountChanged(int count);

  private:
    void OnTrackerCountChanged();
    void OnFirstCakeChange();
    engine::Routine WaitForCake();
    void Warn();
    bool waitingForCake_ = false;
};

void RegisterMessageForArtistsTemplate();
