#pragma once
// ColoredObjectsTracker: a process-wide set of colored objects with an event
// when its size changes; the designer's size checker reads the count. Static,
// main thread only; it holds weak handles, never the objects.

#include <engine/core/event.h>

#include <vector>

#include "cake/live/colored_object.h"

class ColoredObjectsTracker {
  public:
    static inline engine::Event<> OnCountChanged;

    static void AddObject(ColoredObject* coloredObject);
    static void RemoveObject(ColoredObject* coloredObject);
    static int ObjectsCount();

  private:
    static std::vector<engine::Ref<ColoredObject>>& Objects();
};

// Where a hint should point: the part's number pivot, else its label's node, else `fallbackOption`.
class OutlineObjectExtensions {
  public:
    static engine::Node* GetHintTarget(const OutlineObject& outlineObject, engine::Node* fallbackOption);
};
