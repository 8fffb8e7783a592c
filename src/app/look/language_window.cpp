/*
 * Fills the language list by cloning two template rows, one copy per available language, and
 * passes a tap on a copy through its OnSelect event to the window, which switches the language and
 * closes. A row's Start reads the language code that the window's Awake stored in it, so the code
 * has to be set before Start runs.
 */
#include "app/look/language_window.h"

#include "app/look/strings.h"
#include "app/sound/sound_manager.h"
#include "engine/core/node.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

void LanguageItem::Awake() {
    // Each copy of a row wires its own button: copies carry no subscribers.
    if (auto* button = GetComponent<engine::Button>()) button->OnClick.Add([this] { OnButtonClick(); }, this);
}

void LanguageItem::Start() {
    if (auto* l = label.get()) l->SetText(Strings::Get("LanguageName").GetValue(language));
}

void LanguageItem::OnButtonClick() {
    SoundManager::PlaySoundFX(SoundFX::ButtonTap);
    OnSelect.Invoke(*this);
}

void LanguageWindow::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    sourceLanguageItem.Remap(remap);
    sourceSelectedLanguageItem.Remap(remap);
}

void LanguageWindow::Awake() {
    CenterWindow::Awake();
    engine::Node* plain = sourceLanguageItem.get();
    engine::Node* selected = sourceSelectedLanguageItem.get();
    if (!plain || !selected) return;
    // The templates stay hidden and serve only as sources, which is why each copy is activated
    // explicitly below.
    plain->SetActive(false);
    selected->SetActive(false);
    for (const auto& code : Localizing::availableLanguages()) {
        // Exactly the row whose code equals the current language comes from the marked template.
        engine::Node& source = code == Localizing::currentLanguage() ? *selected : *plain;
        engine::Node& copy = engine::Instantiate(source, source.parent());
        copy.SetName("LanguageItem (" + code + ")");
        copy.SetActive(true);
        if (auto* item = copy.GetComponent<LanguageItem>()) {
            item->language = code;
            item->OnSelect.Add(this, &LanguageWindow::OnItemSelect);
        }
    }
}

void LanguageWindow::OnItemSelect(LanguageItem& item) {
    Localizing::SetCurrentLanguage(item.language);
    Close();
}
