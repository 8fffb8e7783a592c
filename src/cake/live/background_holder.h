#pragma once
// BackgroundHolder: shows one background item, chosen by a process-wide
// name, independently of any cake - the designer's background menu sets the
// name and every holder in the scene follows it. It fetches the item as the
// live cake fetches its background and copies it under its own node. A
// failed fetch is dropped quietly; a later change of the name tries again.
// A scene that wants one places it; nothing else creates one.

#include <bundles/asset_bundle_entity.h>
#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <string>

#include "cake/item_defs.h"
#include "cake/live/environment_parts.h"
#include "cake/live/part_loader.h"

class CakeModel;

class BackgroundHolder : public engine::Cloneable<BackgroundHolder> {
  public:
    using EntityPtr = Tortavia::Bundles::AssetBundleEntityPtr;

    static inline BackgroundHolder* instance = nullptr;
    static inline engine::Event<> OnBackgroundChanged;
    static inline ColorChangeEvent OnBackgroundColorChange;
    static inline ColorChangeEvent OnBackgroundEmissionColorChange;
    // The coloring level's cake, whose background overrides a holder's background takes.
    static inline engine::Ref<CakeModel> coloringCake;

    static const std::string& backgroundName() { return backgroundName_; }
    static void SetBackgroundName(const std::string& name);

    engine::Ref<CakeBackground> currentBackground;
    bool outlineMode = false;
    engine::Event<> OnLoadingError;

    const std::shared_ptr<const BackgroundDef>& currentBackgroundDef() const {
        return load_.current;
    }
    const std::shared_ptr<const BackgroundDef>& loadingBackgroundDef() const {
        return load_.loading;
    }
    const EntityPtr& backgroundBundleEntity() const { return load_.entity; }
    void RefreshBackground();

    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override;

    // Relays of the shown background's color edits to the process-wide events.
    void OnCurrentBackgroundColorChanged(int rendererIndex, int materialIndex, engine::Color color);
    void OnCurrentBackgroundEmissonColorChanged(int rendererIndex, int materialIndex,
                                                engine::Color color);

  private:
    void OnBackgroundBundleLoaded(const EntityPtr& bundle);
    void OnBackgroundBundleFailed(const EntityPtr& bundle);
    static inline std::string backgroundName_ = "default";
    PartLoad<BackgroundDef> load_;
    bool subscribed_ = false;
};
