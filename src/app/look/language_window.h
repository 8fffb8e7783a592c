#pragma once
// LanguageWindow: the list of offered languages, each under its own name,
// the current one marked. Choosing one switches the game's language (and
// stores it) and closes the window.

#include <string>

#include "app/windows/center_window.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

#include "engine/core/node.h"
#include "engine/ui/text.h"

class LanguageItem : public engine::Cloneable<LanguageItem> {
public:
    engine::Event<LanguageItem&> OnSelect;
    engine::Ref<engine::Text> label;
    std::string language;
    void OnButtonClick();
    void Awake() override;
    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override { label.Remap(remap); }
};

class LanguageWindow : public engine::Cloneable<LanguageWindow, CenterWindow> {
public:
    static constexpr const char* kName = "LanguageWindow";
    engine::Ref<engine::Node> sourceLanguageItem;
    engine::Ref<engine::Node> sourceSelectedLanguageItem;

    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;
    void OnItemSelect(LanguageItem& item);
};

void RegisterLanguageWindowTemplate();
