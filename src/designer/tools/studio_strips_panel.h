#pragma once
// StudioStripsPanel: the preview studio's two option strips, a row of named
// entries each, the current one marked. The modes fill them; a tap on an
// entry is reported to the mode through the strips' pick handlers. Rows are
// made by `makeOption` and belong to the panel.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include <functional>
#include <vector>

#include "designer/tools/preview_studio_modes.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class StudioStripsPanel : public engine::Cloneable<StudioStripsPanel>, public StudioStrips {
  public:
    engine::Ref<engine::Node> mainContent;
    engine::Ref<engine::Node> subContent;
    engine::Ref<engine::Node> subStrip;
    // Makes one entry under `parent` showing `name`, marked or not.
    std::function<engine::Button&(engine::Node& parent, const StudioOption& option, bool marked)> makeOption;

    void SetMain(std::vector<StudioOption> options, int marked) override;
    void SetSub(std::vector<StudioOption> options, int marked) override;
    const std::vector<StudioOption>& mainOptions() const { return main_; }
    const std::vector<StudioOption>& subOptions() const { return sub_; }
    int mainMarked() const { return mainMarked_; }
    int subMarked() const { return subMarked_; }

  private:
    void Fill(engine::Node* content, const std::vector<StudioOption>& options, int marked, bool sub);
    std::vector<StudioOption> main_, sub_;
    int mainMarked_ = -1, subMarked_ = -1;
    int mainGeneration_ = 0, subGeneration_ = 0;
};
