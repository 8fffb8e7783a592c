/*
 * Shows a scrolling catalogue of episodes, each a block of level cells, and creates blocks only
 * for the part in view. ApplyFilter picks the episodes and drops the old blocks, the next Update
 * calls Build to compute every block's place, and Arrange then runs on each scroll to reuse,
 * create or destroy blocks. Fill binds a block and its cells to an episode, and each cell fetches
 * its own preview picture. `episodes` and `itemPlaces` share one index, which a block keeps in
 * `index`. A clicked cell reports through OnLevelSelected to the window's OnLevelSelect.
 */
#include "designer/tools/hc_level_list.h"

#include <engine/assets/bundle.h>
#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/storage/json_node.h>
#include <engine/text/unicode.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/input_field.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/sprite.h>
#include <engine/ui/text.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/scenes/scenes_manager.h"
#include "app/windows/windows_manager.h"
#include "bundles/asset_bundle_entity.h"
#include "bundles/asset_bundle_manager.h"
#include "cake/datas.h"
#include "engine/core/scene.h"
#include "levels/episode_extension.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_info.h"
#include "levels/level_profile.h"
#include <engine/ui/selectable.h>

using Tortavia::Bundles::AssetBundleEntityPtr;

// --- a level cell ---

// Copies of the template bring their own button, and copies keep no subscribers: each cell wires its own.
void HCLevel::Awake() {
    if (auto* button = node().GetComponent<engine::Button>()) button->OnClick.Add(this, &HCLevel::OnClick);
}

void HCLevel::RemapRefs(const engine::RefRemap& remap) {
    icon.Remap(remap);
    label.Remap(remap);
}

void HCLevel::Start() {
    if (label && level) label->SetText(level->id);
}

void HCLevel::OnDestroy() { StopAwaiting(); }

// Only detaches this cell from the bundle's completion event and lets go of the bundle. Calling it
// again does nothing, so Refresh, Unbind and OnDestroy can all call it freely.
void HCLevel::StopAwaiting() {
    if (!previewBundle) return;
    previewBundle->OnLoadingComplete.Remove(this, &HCLevel::OnPreviewLoaded);
    previewBundle.reset();
}

// Makes a cell ready for reuse or destruction: no pending preview can reach it, no one hears its
// clicks, and it holds no episode or level.
void HCLevel::Unbind() {
    StopAwaiting();
    OnSelect.Clear();
    episode.reset();
    level.reset();
}

// The old wait ends before the picture is cleared; otherwise the preview of the level shown before
// could arrive late and be drawn on this one.
void HCLevel::Refresh() {
    StopAwaiting();
    if (label && level) label->SetText(level->id);
    if (icon) icon->SetSprite(nullptr);
    previewLoaded = false;
    DownloadPreview();
}

void HCLevel::LoadPreview() {
    if (!previewLoaded) DownloadPreview();
}

// previewLoaded means that the preview was requested, not that it arrived. After a failed download
// LoadPreview therefore does not ask again, while Refresh resets the flag and does.
void HCLevel::DownloadPreview() {
    if (!episode || !level) return;
    auto entity = Tortavia::Bundles::AssetBundleManager::GetBundle(InfoExtensions::MakeLevelPreviewUrl(*episode, *level),
                                                                   level->androidPreviewChecksum);
    // Stored before the download starts, so that OnPreviewLoaded finds it even if the callback
    // comes at once.
    previewBundle = entity;
    previewLoaded = true;
    // A typed null member pointer fills the place of the failure callback.
    void (HCLevel::*noFailure)(const AssetBundleEntityPtr&) = nullptr;
    if (entity) Tortavia::Bundles::BundleEntityExtensions::Download(entity, this, &HCLevel::OnPreviewLoaded, noFailure);
}

void HCLevel::OnPreviewLoaded(const AssetBundleEntityPtr& entity) {
    if (entity) entity->OnLoadingComplete.Remove(this, &HCLevel::OnPreviewLoaded);
    // Compared first, so that an answer from another bundle doesn't end the wait for the current
    // one.
    if (previewBundle == entity) previewBundle.reset();
    if (!entity || !entity->assetBundle()) {
        engine::Log::Error("bundleEntity.assetBundle is NULL");
        return;
    }
    if (auto texture = entity->assetBundle()->LoadTexture("preview"); texture && icon)
        icon->SetSprite(engine::Sprite::Create(texture, {}, "preview"));
}

// --- an episode block ---

void HCEpisode::SetTitle(const std::string& text) {
    if (titleObject) titleObject->SetText(text);
}

void HCEpisode::Refresh() {
    if (episode) SetTitle(engine::ToUpper(episode->path));
}

void HCEpisode::Start() { Refresh(); }

// --- a cell that opens its level ---

void HCLevelItem::LoadLevel() {
    if (!levelProfile) return;
    // Indexed by the enum's number, so the order must follow the enum. The null entry is never
    // read for Scene::Current, which takes the name of the running scene instead.
    static const char* kScenes[] = {nullptr, "HCRegularLevel", "HCSilhouetteLevel"};
    const std::string target = loadInScene == Scene::Current ? ScenesManager::currentScene
                                                             : kScenes[static_cast<int>(loadInScene)];
    EpisodeProfile& episode = levelProfile->episode();
    // The current level is recorded before either path below can load the scene.
    if (auto data = GameData::current()) data->SetCurrentLevel(episode.Index(), levelProfile->Index());
    episode.SetIsNew(false);
    if (Datas::IsInited()) {
        ScenesManager::LoadScene(target);
        return;
    }
    WindowsManager::ShowWindow("LoadingWindowOld", WindowsManager::WindowLayer::Window, false);
    // The scene loads only when the data is ready. The name is captured by value because the
    // callback may run after this function has returned.
    Datas::Init(this, [target] { ScenesManager::LoadScene(target); });
}

// --- the window ---

std::string HCLevelList::EpisodePlace::ToString() const { return fmt::format("start={}; end={}", start, end); }

float HCLevelList::BlockHeight(int levelCount) {
    // Rounds up, so a single level beyond a full row adds a whole row. Gaps lie only between rows,
    // hence one fewer than the rows.
    const int rows = (levelCount + kColumns - 1) / kColumns;
    return kHeadHeight + kRowHeight * static_cast<float>(rows) + kRowGap * static_cast<float>(rows - 1);
}

// On screen: a position above a place's start lies before it, one below its end after it.
std::pair<int, int> HCLevelList::VisibleRange(const std::vector<EpisodePlace>& places, float averageHeight, float pos,
                                              float view) {
    const int count = static_cast<int>(places.size());
    // An empty range, last before first, so a loop from first to last does nothing.
    if (count == 0) return {0, -1};
    // The average height gives a first guess that is usually close, which saves a search from the
    // top. Take places 0 to 100, 120 to 220 and 240 to 340 with average 120: position 130 guesses
    // block 1, and a view of 150 reaches 280, so the result is {1, 2}.
    int k = averageHeight > 0.f ? static_cast<int>(std::floor(pos / averageHeight)) : 0;
    k = std::clamp(k, 0, count - 1);
    // Corrects the guess by walking up, then down. A position in a gap ends on the block below it:
    // with the places 0 to 100 and 120 to 220, position 110 gives block 1.
    if (!places[k].InPlace(pos)) {
        while (k > 0 && pos < places[k].start) --k;
        while (k < count - 1 && pos > places[k].end) ++k;
    }
    int last = k;
    while (last + 1 < count && places[last + 1].start <= pos + view) ++last;
    return {k, last};
}

engine::RectTransform* HCLevelList::content() const { return scrollRect ? scrollRect->content() : nullptr; }

HCLevelList::HCLevelList() {
    placedData.reserve(10);
    placedItems.reserve(10);
    unplacedItems.reserve(10);
}

void HCLevelList::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    sourceHCLevelItem.Remap(remap);
    sourceEpisodeItem.Remap(remap);
    scrollRect.Remap(remap);
    title.Remap(remap);
    notes.Remap(remap);
    searchInput.Remap(remap);
    for (auto& g : searchCanvasGroups) g.Remap(remap);
}

HCEpisode* HCLevelList::MakeBlock() {
    engine::Node* source = sourceEpisodeItem.get();
    if (!source) return nullptr;
    engine::Node& copy = engine::Instantiate(*source, source->parent());
    auto* block = copy.GetComponent<HCEpisode>();
    if (!block) {
        engine::Destroy(copy);
        return nullptr;
    }
    if (auto* rt = copy.GetComponent<engine::RectTransform>()) {
        // Anchored and pivoted at the top centre, so that Arrange can place the block by its
        // distance from the top of the content, as a negative y.
        rt->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
        rt->SetPivot({0.5f, 1.f});
    }
    return block;
}

HCLevel* HCLevelList::MakeCell(HCEpisode& block) {
    engine::Node* source = sourceHCLevelItem.get();
    if (!source) return nullptr;
    engine::Node& copy = engine::Instantiate(*source, &block.node());
    copy.SetName("HCLevel");
    // The template is hidden in Start, so the copy has to be switched on.
    copy.SetActive(true);
    return copy.GetComponent<HCLevel>();
}

void HCLevelList::Start() {
    if (sourceHCLevelItem) sourceHCLevelItem->SetActive(false);
    if (sourceEpisodeItem) sourceEpisodeItem->SetActive(false);
    LoadCatalogue();
    UpdateSearchControls();
}

void HCLevelList::LoadCatalogue() {
    allEpisodes.clear();
    if (auto json = engine::Engine::Get().resources().LoadJson("HCLevels/levels")) {
        for (const auto& node : (*json)["episodes"].items()) allEpisodes.push_back(std::make_shared<EpisodeInfo>(node));
        // The list shows the file's last episode first.
        std::reverse(allEpisodes.begin(), allEpisodes.end());
    }
    // Also runs when the file could not be loaded, and then leaves an empty list.
    ApplyFilter("");
}

void HCLevelList::DestroyBlock(HCEpisode& block) {
    // Cells are unbound before they are destroyed, so no preview answer or click can reach them
    // afterwards.
    for (auto it = block.levels.rbegin(); it != block.levels.rend(); ++it)
        if (*it) {
            (*it)->Unbind();
            engine::Destroy((*it)->node());
        }
    block.levels.clear();
    engine::Destroy(block.node());
}

void HCLevelList::RemoveAllEpisodes() {
    episodes.clear();
    // Makes the next Update build the list again.
    initialized = false;
    itemPlaces.clear();
    for (auto it = episodeItems.rbegin(); it != episodeItems.rend(); ++it)
        if (*it) DestroyBlock(**it);
    episodeItems.clear();
}

// Matches the text anywhere in the episode's path, ignoring case, and keeps or drops whole
// episodes. The blocks are not rebuilt here, so several filter changes before the next Update cost
// one build.
void HCLevelList::ApplyFilter(const std::string& text) {
    RemoveAllEpisodes();
    if (text.empty()) {
        episodes = allEpisodes;
        return;
    }
    const std::string wanted = engine::ToLower(text);
    for (const auto& e : allEpisodes)
        if (engine::ToLower(e->path).find(wanted) != std::string::npos) episodes.push_back(e);
}

void HCLevelList::Update() {
    if (initialized) return;
    const auto began = std::chrono::steady_clock::now();
    Build();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    if (ms > kSlowBuildMs)
        engine::Log::Warning("HCLevelList.Initialize(): creating elements took <color=red>{}</color> ms",
                             static_cast<long long>(ms));
}

void HCLevelList::Build() {
    // Unsubscribed until the end, because resizing the content and resetting the scroll position
    // below can raise the event while the places are still changing.
    if (scrollRect && scrollSubscription_) scrollRect->OnValueChanged.Remove(scrollSubscription_);
    scrollSubscription_ = {};
    height = 0.f;
    itemPlaces.clear();
    for (const auto& e : episodes) {
        const float block = BlockHeight(static_cast<int>(e->levels.size()));
        itemPlaces.push_back({height, height + block});
        height += block + kBlockGap;
    }
    // The average includes the gap after each block, so it matches the distance between block
    // starts that VisibleRange divides by.
    itemAverageHeight = episodes.empty() ? 0.f : height / static_cast<float>(episodes.size());
    if (engine::RectTransform* c = content()) c->SetSizeDelta({c->sizeDelta().x, height});
    Arrange(0.f);
    if (scrollRect) {
        // A vertical position of 1 is the top of the list, where Arrange(0) has just laid out the
        // blocks.
        scrollRect->SetVerticalNormalizedPosition(1.f);
        scrollSubscription_ = scrollRect->OnValueChanged.Add([this](glm::vec2 p) { OnScrollChanged(p); }, this);
    }
    initialized = true;
}

// The scroll view counts 1 at the top and Arrange counts 0 there: y = 0.25 becomes 0.75 of the way
// down.
void HCLevelList::OnScrollChanged(glm::vec2 position) { Arrange(1.f - position.y); }

void HCLevelList::Arrange(float position) {
    position = std::clamp(position, 0.f, 1.f);
    // Between a filter change and the next Build the places are empty; a scroll event in that time
    // is ignored instead of indexing past them.
    if (episodes.empty() || itemPlaces.size() != episodes.size()) return;
    engine::RectTransform* c = content();
    const float view = scrollRect && scrollRect->viewport() ? scrollRect->viewport()->rect().height : 0.f;
    const float contentHeight = c ? c->rect().height : height;
    // Only the part that doesn't fit can scroll: content of 2000 in a view of 500 at position 0.5
    // starts at 750. Content shorter than the view stays at 0.
    const float pos = position * std::max(0.f, contentHeight - view);
    const auto [first, last] = VisibleRange(itemPlaces, itemAverageHeight, pos, view);

    // Blocks that still show an episode in view stay put; the others are unbound and reused first.
    for (auto& ref : episodeItems) {
        HCEpisode* block = ref.get();
        if (!block) continue;
        if (block->index < first || block->index > last || block->index >= static_cast<int>(episodes.size())) {
            // A block leaving the view drops its previews and subscriptions now, before Fill binds
            // it to another episode.
            for (auto& cell : block->levels)
                if (cell) cell->Unbind();
            block->episode.reset();
            block->index = -1;
            unplacedItems.emplace_back(block);
        } else {
            placedItems.emplace_back(block);
            placedData.push_back(episodes[static_cast<std::size_t>(block->index)]);
        }
    }
    for (int i = first; i <= last; ++i) {
        HCEpisode* block = nullptr;
        for (auto& placed : placedItems)
            if (placed && placed->index == i) block = placed.get();
        if (!block) {
            // Takes a free block first, skipping refs whose block is gone, and makes a new one
            // only when none is left. Without a template the episode is simply skipped.
            while (!block && !unplacedItems.empty()) {
                block = unplacedItems.back().get();
                unplacedItems.pop_back();
            }
            if (!block && c && (block = MakeBlock())) episodeItems.emplace_back(block);
            if (!block) continue;
            block->index = i;
            Fill(*block, episodes[static_cast<std::size_t>(i)]);
            block->node().SetActive(true);
        }
        if (auto* rt = block->node().GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0.f, -itemPlaces[i].start});
    }
    // Blocks that found no new episode are destroyed, not kept in reserve. Each leaves
    // episodeItems first, so the list keeps no ref to a dead block.
    for (auto& ref : unplacedItems) {
        HCEpisode* block = ref.get();
        if (!block) continue;
        std::erase_if(episodeItems, [block](const auto& r) { return r.get() == block; });
        DestroyBlock(*block);
    }
    // Members used as scratch lists: they must be empty for the next call, and clearing keeps the
    // capacity reserved in the constructor.
    placedData.clear();
    placedItems.clear();
    unplacedItems.clear();
}

void HCLevelList::Fill(HCEpisode& block, const std::shared_ptr<EpisodeInfo>& episode) {
    block.episode = episode;
    block.node().SetName("HCEpisode (" + episode->path + ")");
    const std::size_t n = episode->levels.size();
    // Reused blocks keep their cells; only the difference in number is removed from the end or
    // added.
    while (block.levels.size() > n) {
        if (HCLevel* cell = block.levels.back().get()) {
            cell->Unbind();
            engine::Destroy(cell->node());
        }
        block.levels.pop_back();
    }
    while (block.levels.size() < n) {
        HCLevel* cell = MakeCell(block);
        // Without this exit a missing cell template would loop forever, since the count could
        // never reach n.
        if (!cell) break;
        block.levels.emplace_back(cell);
    }
    for (std::size_t j = 0; j < block.levels.size(); ++j) {
        HCLevel* cell = block.levels[j].get();
        if (!cell) continue;
        // Episode and level are set before Refresh, which reads both for the label and the
        // preview.
        cell->episode = episode;
        cell->level = episode->levels[j];
        // Cleared first, so that a reused cell doesn't report one click twice.
        cell->OnSelect.Clear();
        cell->OnSelect.Add(this, &HCLevelList::OnLevelSelected);
        cell->Refresh();
        cell->node().SetName("HCLevel (" + cell->level->id + ")");
        if (auto* rt = cell->node().GetComponent<engine::RectTransform>()) {
            // Cells run left to right, then down: if kColumns were 3, cell 7 would stand in row 2,
            // column 1. The row step is the same height plus gap that BlockHeight counts, so the
            // two must change together.
            const int row = static_cast<int>(j) / kColumns, column = static_cast<int>(j) % kColumns;
            rt->SetAnchors({0.f, 1.f}, {0.f, 1.f});
            rt->SetPivot({0.f, 1.f});
            rt->SetAnchoredPosition({column * (rt->sizeDelta().x + kRowGap) + kRowGap,
                                     -(kHeadHeight + row * (kRowHeight + kRowGap))});
        }
    }
    block.Refresh();
}

void HCLevelList::OnLevelSelected(HCLevel* cell) {
    if (!cell || !cell->episode || !cell->level) return;
    // Subscribers are told before the window closes.
    OnLevelSelect.Invoke(cell->episode, cell->level);
    if (autoClose_) Close();
}

void HCLevelList::UpdateSearchControls() {
    for (auto& g : searchCanvasGroups) {
        if (!g) continue;
        // Hidden controls stay active in the scene; they are made transparent and stop taking
        // input.
        g->interactable = showSearch;
        g->alpha = showSearch ? 1.f : 0.f;
    }
}

void HCLevelList::OnSearchButtonClick() {
    showSearch = !showSearch;
    UpdateSearchControls();
    if (showSearch) {
        if (searchInput) searchInput->ActivateInputField();
    } else {
        // Hiding the search also empties its field, so no old text waits there when it is shown
        // again.
        OnClearButtonClick();
    }
}

void HCLevelList::OnClearButtonClick() {
    if (searchInput) searchInput->SetText("");
}

void HCLevelList::OnSearchInputEnd(const std::string& text) { ApplyFilter(text); }
