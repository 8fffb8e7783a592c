#pragma once
// The lobby's pages behind a row of tabs. Lobby shows one page at a time,
// made afresh from its template "Lobby/" + page name; the first tab's page
// is where the lobby opens. LobbyTab is one tab of the row. EventsPageItem
// is a button of the events page that opens one of the game's other modes
// once the item catalogue is in, behind the loading window.
//
// Components of scene "LevelList" and of the page templates; the page shown
// is owned by the page container.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Node;
}

class LobbyTab : public engine::Cloneable<LobbyTab> {
  public:
    std::string pageName;
    engine::Ref<engine::Node> selection;
    engine::Event<LobbyTab&> OnSelect;

    void OnClick() { OnSelect.Invoke(*this); }
    void RemapRefs(const engine::RefRemap& remap) override { selection.Remap(remap); }
};

class Lobby : public engine::Cloneable<Lobby> {
  public:
    static constexpr const char* kPagesFolder = "Lobby/";

    engine::Ref<engine::Node> pageContainer;
    std::vector<engine::Ref<LobbyTab>> tabs;

    engine::Node* pageObject() const { return pageObject_.get(); }

    void Start() override;
    void ShowPage(const std::string& pageName);
    void OnTabSelect(LobbyTab& tab);
    // The pages take the scheme's colors when they are made: the one shown is made again.
    void OnColorSchemeChanged();
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    engine::Ref<engine::Node> pageObject_;
    std::string pageName_;
    bool subscribed_ = false;
};

class EventsPageItem : public engine::Cloneable<EventsPageItem> {
  public:
    // What each button opens.
    enum Mode {
        LayerConstructor = 0,
        RandomChallenge = 1,
        FirstThemeCake = 2,
        SecondThemeCake = 3,
        PlacementLevel = 4,
        ColoringLevel = 5
    };
    static constexpr const char* kConstructorScene = "LevelConstructor";
    static constexpr const char* kRandomScene = "RandomLevel";
    static constexpr const char* kPlacementScene = "HCRegularLevel";

    int index = 0;

    void OnButtonClick();

  private:
    void Open();
};
