#pragma once
// EditModeWidgets: the designer widgets that edit modes fill and switch -
// the two option strips, the tier buttons and tier list container, the search
// group with its field and buttons - and hooks for the widgets whose own
// components live with the designer's panels (the search tag list and the
// mode-tab indicators). The designer's UI manager holds one and hands it to
// the modes it creates; a mode given none shows nothing and still hands its
// choice to the touch controller.

#include <engine/core/object.h>

#include <functional>
#include <string>
#include <vector>

#include "designer/edit_mode_type.h"

class EditModePanel;
class TagDef;
namespace engine {
class Button;
class CanvasGroup;
class InputField;
class Node;
class RectTransform;
class Text;
}  // namespace engine

struct EditModeWidgets {
    engine::Ref<EditModePanel> editModePanel;
    engine::Ref<EditModePanel> editSubModePanel;
    // The second strip's own rectangle, moved up while a search is on.
    engine::Ref<engine::RectTransform> editSubModeRect;
    engine::Ref<engine::Node> layersButtons;
    engine::Ref<engine::Node> layerSelectorObj;
    engine::Ref<engine::Button> addLayerButton;
    engine::Ref<engine::Button> removeLayerButton;
    engine::Ref<engine::InputField> searchInputField;
    engine::Ref<engine::CanvasGroup> searchInputCanvasGroup;
    engine::Ref<engine::Button> searchModesButon;
    engine::Ref<engine::Text> modesButtonLabel;
    engine::Ref<engine::Button> tagsListButton;

    // The search tag list: refill with these tags, or hide.
    std::function<void(const std::vector<const TagDef*>&)> fillTagsList;
    std::function<void()> hideTagsList;
    // The indicator picture on a mode's tab: set it and show or hide it.
    std::function<void(EditModeType, const std::string& picture, bool shown)> setModeIndicator;
};
