/*
 * Builds a list of bundles from the item catalogue or the level file, then walks it in one
 * routine: fetch both builds, copy their pictures out, compare, report, drop the copies. A
 * BundleParams entry carries the state between these steps, and a picture still null after the
 * fetch is how a failed download, an unlisted item or a missing asset reaches the comparison.
 * Exceptions are caught around loading, comparing and writing, so one bad bundle does not end the
 * walk. The report helpers write one folder per bundle name, and the tab switcher at the end is
 * independent of the checks.
 */
#include "bundles/qa/bundle_check.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "bundles/asset_bundle_manager.h"
#include "bundles/bundles_link.h"
#include "cake/datas.h"
#include "cake/item_defs.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundle_cache.h"
#include "engine/assets/bundle_request.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/net/http_client.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/storage/json_node.h"
#include "engine/storage/paths.h"
#include "engine/text/number_text.h"
#include "engine/text/unicode.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "levels/level_info.h"

using Tortavia::Bundles::AssetBundleManager;

namespace {

// Keeps each pair of pictures on screen for a moment before the next entry blanks it.
constexpr float kPauseBetweenBundles = 0.15f;  // s
// The wait between attempts to clear a bundle's cached copies; the attempts go on until one
// succeeds.
constexpr float kCacheRetrySeconds = 0.1f;
constexpr float kImageSide = 512.f;

// Keeps the catalogue's order and any duplicates; null definitions are skipped.
template <class Def>
std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<const Def>>& defs) {
    std::vector<std::string> names;
    for (const auto& d : defs)
        if (d) names.push_back(d->name);
    return names;
}

}  // namespace

std::filesystem::path BundleCheck::DefaultReportsPath() {
    std::filesystem::path data = engine::DataDir();
    // A data folder set in the engine's options wins over the general one. Without a running
    // engine the options cannot be asked, so the general folder stays.
    if (engine::Engine::Exists() && !engine::Engine::Get().options().dataDir.empty())
        data = engine::Engine::Get().options().dataDir;
    return data / "BundleQA";
}

void BundleCheck::Awake() {
    // A path set before Awake is kept; only an empty one gets the default.
    if (reportsPath.empty()) reportsPath = DefaultReportsPath();
}

void BundleCheck::Start() {
    ClearOutput();
}

void BundleCheck::SetStatus(const std::string& text) {
    if (statusLabel) statusLabel->SetText(text);
}

void BundleCheck::ClearOutput() {
    if (bundleNameLabel) bundleNameLabel->SetText("");
    for (engine::RawImage* image : {androidThumbnailImage.get(), iosThumbnailImage.get()}) {
        if (!image) continue;
        // Lets go of the last bundle's picture, so a build that fails to load cannot be taken for
        // the one shown before it.
        image->SetTexture(nullptr);
        // An image without a picture would stand as a blank white square.
        image->SetEnabled(false);
        if (auto* rt = image->GetComponent<engine::RectTransform>())
            rt->SetSizeDelta({kImageSide, kImageSide});
    }
}

void BundleCheck::OnCheckBaseThumbnailsButtonClick() {
    CheckItemsThumbnails(NamesOf(Datas::baseDefs), "Thumbnails/Bases");
}
void BundleCheck::OnCheckToppingThumbnailsButtonClick() {
    CheckItemsThumbnails(NamesOf(Datas::toppingDefs), "Thumbnails/Toppings");
}
void BundleCheck::OnCheckRibbonThumbnailsButtonClick() {
    CheckItemsThumbnails(NamesOf(Datas::ribbonDefs), "Thumbnails/Ribbons");
}
void BundleCheck::OnCheckDecorThumbnailsButtonClick() {
    CheckItemsThumbnails(NamesOf(Datas::decorDefs), "Thumbnails/Decors");
}
void BundleCheck::OnCheckGarnitureThumbnailsButtonClick() {
    CheckItemsThumbnails(NamesOf(Datas::garnitureDefs), "Thumbnails/Garnitures");
}
void BundleCheck::OnCheckTableThumbnailsButtonClick() {
    CheckItemsThumbnails(NamesOf(Datas::tableDefs), "Thumbnails/Tables");
}
void BundleCheck::OnCheckPlateThumbnailsButtonClick() {
    CheckItemsThumbnails(NamesOf(Datas::plateDefs), "Thumbnails/Plates");
}
void BundleCheck::OnCheckBackgroundThumbnailsButtonClick() {
    CheckItemsThumbnails(NamesOf(Datas::backgroundDefs), "Thumbnails/Backgrounds");
}

// Joins names to catalogue records by the thumbnail's name. An item "rose" under
// "Thumbnails/Decors" is looked up as "rose_th" and gets the folder
// base/Thumbnails/Decors/rose_th; with a record of that same name, its Android build is then
// fetched from base/Thumbnails/Decors/rose_th/android/rose_th.bundle.
std::vector<BundleCheck::BundleParams> BundleCheck::ItemsThumbnails(
    const std::vector<std::string>& names, const std::string& downloadPath) const {
    const std::string& base = BundlesLink::url();
    std::vector<BundleParams> list;
    for (const auto& item : names) {
        const std::string n = item + "_th";
        BundleParams p;
        p.urlBase = base + "/" + downloadPath + "/" + n;
        p.asset = n;
        if (const auto it = Datas::thumbnailBundles.find(n); it != Datas::thumbnailBundles.end()) {
            p.bundleDef = it->second;
        } else {
            // The name is still needed without a record: the log line and the report folder are
            // both called by it.
            p.bundleDef.name = n;
            p.inCatalogue = false;
        }
        list.push_back(std::move(p));
    }
    return list;
}

void BundleCheck::CheckItemsThumbnails(const std::vector<std::string>& names,
                                       const std::string& downloadPath) {
    StartRoutine(CheckBundlesRoutine(ItemsThumbnails(names, downloadPath)));
}

// A missing, unreadable or differently shaped level file gives an empty list, and the check then
// goes straight to "Done". Episodes without a path and levels without an id are skipped, since
// both are parts of the address.
std::vector<BundleCheck::BundleParams> BundleCheck::LevelPreviews() const {
    std::vector<BundleParams> list;
    const auto text = engine::Engine::Get().resources().LoadText("HCLevels/levels");
    if (!text) return list;
    const std::optional<engine::JsonNode> json = engine::JsonNode::Parse(*text);
    if (!json || !(*json)["episodes"].isArray()) return list;
    const std::string& base = BundlesLink::url();
    const engine::JsonNode& episodes = (*json)["episodes"];
    for (std::size_t e = 0; e < episodes.size(); ++e) {
        const std::string p = engine::ToLower(episodes[e]["path"].AsString());
        const engine::JsonNode& levels = episodes[e]["levels"];
        if (p.empty() || !levels.isArray()) continue;
        for (std::size_t l = 0; l < levels.size(); ++l) {
            // Read as the game reads its catalogue, so the checksums come from the same keys.
            const LevelInfo level(levels[l]);
            if (level.id.empty()) continue;
            // The path is in lower case by now: path "Party" and id "7" give
            // base/LevelPreviews/party/party_7. Both previews share this folder and differ in
            // bundle name, party_7 and party_7_bw, which also keeps their reports apart.
            const std::string urlBase = base + "/LevelPreviews/" + p + "/" + p + "_" + level.id;
            list.push_back({urlBase, "preview",
                            BundleDef{p + "_" + level.id, level.androidPreviewChecksum,
                                      level.iosPreviewChecksum, 0, 0},
                            nullptr, nullptr});
            list.push_back({urlBase, "preview_bw",
                            BundleDef{p + "_" + level.id + "_bw", level.androidPreviewBwChecksum,
                                      level.iosPreviewBwChecksum, 0, 0},
                            nullptr, nullptr});
        }
    }
    return list;
}

void BundleCheck::OnCheckLevelThumbnailsButtonClick() {
    StartRoutine(CheckBundlesRoutine(LevelPreviews()));
}

// The list is taken by value because the routine goes on over many frames after the click handler
// has returned. Entries are visited by reference, as LoadBundle stores the pictures in them and
// CheckThumbnails reads them there.
engine::Routine BundleCheck::CheckBundlesRoutine(std::vector<BundleParams> bundleParams) {
    running_ = true;
    for (auto& entry : bundleParams) {
        SetStatus("Loading thumbnails...");
        ClearOutput();
        if (entry.inCatalogue)
            co_await LoadBundle(entry);
        else
            engine::Log::Warning("Bundle {} is not in the catalogue", entry.bundleDef.name);
        // Runs for unfetched entries too: their pictures are null, so they are reported as
        // missing. It has to come before the next ClearOutput, because the report's screenshot
        // should show the pictures it speaks of.
        CheckThumbnails(entry);
        co_await engine::RealSeconds(kPauseBetweenBundles);
    }
    SetStatus("Done");
    running_ = false;
}

// The strings and the callback are taken by value so that they live in the routine across its
// waits. The builds are fetched one after the other under the same bundle name, which is why the
// cache is cleared before each of them and not just once.
engine::Routine BundleCheck::FetchBothBuilds(
    std::string urlBase, std::string name,
    std::function<void(int, const std::string&, engine::BundleRequest&)> onLoaded) {
    auto& cache = AssetBundleManager::cache();
    while (!cache.isReady()) co_await engine::NextFrame();
    const char* folders[] = {"/android/", "/ios/"};
    for (int build = 0; build < 2; ++build) {
        const std::string address = urlBase + folders[build] + name + ".bundle";
        // Every check fetches from the server: no copy of this bundle may answer.
        while (!cache.ClearAllVersions(name)) co_await engine::RealSeconds(kCacheRetrySeconds);
        co_await engine::EndOfFrame();
        engine::BundleRequest request =
            engine::BundleRequest::Unversioned(engine::Engine::Get().http(), address);
        co_await request;
        // A download can succeed and still hold no bundle, so both are tested; the error text
        // below tells the two cases apart.
        if (request.result() == engine::HttpResult::Success && request.bundle()) {
            // No bytes over the network means that some cache answered. This is only logged, and
            // the picture is compared all the same.
            if (request.downloadedBytes() == 0)
                engine::Log::Warning("{} : loaded from cache", address);
            onLoaded(build, address, request);
            // The callback must have copied what it wants to keep by now; the bundle is not
            // available after this.
            request.bundle()->Unload();
        } else {
            const std::string error = request.result() == engine::HttpResult::Success
                                          ? "the data is no bundle"
                                          : request.error();
            // A failed build does not stop the loop, so the iOS build is still tried when the
            // Android one fails.
            engine::Log::Error("{} : {}", address, error);
        }
        // Lets the frame with the new picture finish before the next fetch, or before the caller
        // goes on to compare and perhaps take a screenshot.
        co_await engine::EndOfFrame();
    }
    while (!cache.ClearAllVersions(name)) co_await engine::RealSeconds(kCacheRetrySeconds);
}

// The entry is held by reference through all the waits, so the caller must keep it alive and in
// place until this routine ends.
engine::Routine BundleCheck::LoadBundle(BundleParams& p) {
    if (bundleNameLabel) bundleNameLabel->SetText(p.bundleDef.name);
    co_await FetchBothBuilds(
        p.urlBase, p.bundleDef.name,
        [this, &p](int build, const std::string&, engine::BundleRequest& request) {
            engine::RawImage* image =
                build == 0 ? androidThumbnailImage.get() : iosThumbnailImage.get();
            auto& tex = build == 0 ? p.androidTex : p.iosTex;
            // An exception let out of here would leave FetchBothBuilds before it unloads the
            // bundle and clears the cache. Caught, it costs only this build's picture, which is
            // then reported as missing.
            try {
                tex = LoadThumbnailFromBundle(*request.bundle(), image, p.asset);
            } catch (const std::exception& e) {
                engine::Log::Exception(e, "BundleCheck");
                tex.reset();
            }
        });
}

std::shared_ptr<engine::Texture> BundleCheck::LoadThumbnailFromBundle(
    const engine::Bundle& assetBundle, engine::RawImage* image, const std::string& assetName) {
    const auto texture = assetBundle.LoadTexture(assetName);
    if (!texture) {
        std::string names;
        // Listing what the bundle does hold makes a misnamed asset easy to spot in the log.
        for (const auto& n : assetBundle.assetNames()) names += (names.empty() ? "" : ", ") + n;
        engine::Log::Warning("Bundle {} desn't contains asset \"{}\". It contains: [{}]",
                             assetBundle.name(), assetName, names);
        return nullptr;
    }
    // The copy owns its pixels, so it can be shown and compared after the bundle is unloaded.
    auto copy = DuplicateTexture(*texture);
    if (image) {
        image->SetTexture(copy);
        image->SetEnabled(true);
        if (auto* rt = image->GetComponent<engine::RectTransform>())
            rt->SetSizeDelta(
                {static_cast<float>(copy->width()), static_cast<float>(copy->height())});
    }
    return copy;
}

std::shared_ptr<engine::Texture> BundleCheck::DuplicateTexture(const engine::Texture& source) {
    return std::make_shared<engine::Texture>(source.width(), source.height(), source.pixels(),
                                             true);
}

// Two pixels are alike when all four bytes differ by less than the limit. With a limit of 20, 200
// against 181 passes and 200 against 180 fails.
bool BundleCheck::ComparePixels(const std::uint8_t* a, const std::uint8_t* b, int limit) {
    for (int c = 0; c < 4; ++c)
        if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) >= limit) return false;
    return true;
}

void BundleCheck::CheckThumbnails(BundleParams& p) {
    const std::string& r = p.bundleDef.name;
    try {
        // Android is tested first and the branches exclude each other, so an entry gets at most
        // one report; with both pictures missing it names Android alone.
        if (!p.androidTex) {
            Report(r, "Android thumbnail with name " + p.asset + " is missing in bundle " + r);
        } else if (!p.iosTex) {
            Report(r, "IOS thumbnail with name " + p.asset + " is missing in bundle " + r);
        } else {
            const auto& a = p.androidTex->pixels();
            const auto& b = p.iosTex->pixels();
            if (a.size() != b.size()) {
                Report(r,
                       "IOS and Androd thumbnails with name " + p.asset + " have not equal size");
            } else if (!a.empty()) {
                const std::size_t count = a.size() / 4;
                std::size_t same = 0;
                for (std::size_t i = 0; i < count; ++i)
                    same += ComparePixels(&a[i * 4], &b[i * 4], kChannelLimit) ? 1 : 0;
                // The share of alike pixels. Of the 262144 in a 512 by 512 picture, 196608 must
                // match: exactly 0.75 still passes, as only a smaller share is reported.
                const double equality = static_cast<double>(same) / static_cast<double>(count);
                if (equality < kMinEquality) {
                    // Comes before the pictures are saved because it creates the folder they go
                    // into.
                    Report(r, "IOS and Androd thumbnails with name " + p.asset +
                                  " have not equal content, Equality is " +
                                  engine::FixedToString(equality, 2));
                    const auto folder = reportsPath / r;
                    engine::SavePng(engine::Image{p.androidTex->width(), p.androidTex->height(), a},
                                    (folder / ("android_" + p.asset + ".png")).string());
                    engine::SavePng(engine::Image{p.iosTex->width(), p.iosTex->height(), b},
                                    (folder / ("ios" + p.asset + ".png")).string());
                }
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "BundleCheck");
    }
    // The list lives until the whole check ends, so without this every entry would hold on to its
    // two pictures. It stands outside the try block to run after an exception as well.
    p.androidTex.reset();
    p.iosTex.reset();
}

void BundleCheck::Report(const std::string& folder, const std::string& message) {
    WriteReport(reportsPath, folder, message, true);
}

// Creates the folder if needed and replaces the files of an earlier report on the same bundle. The
// screenshot is optional and is skipped without a renderer; failing to save it is logged and the
// text is still written.
void BundleCheck::WriteReport(const std::filesystem::path& reportsPath, const std::string& folder,
                              const std::string& message, bool screenshot) {
    try {
        const auto dir = reportsPath / folder;
        std::filesystem::create_directories(dir);
        if (engine::Renderer* renderer = engine::Renderer::current(); screenshot && renderer) {
            std::string error;
            if (!engine::SavePng(renderer->ReadScreen(), (dir / "screenshot.png").string(), &error))
                engine::Log::Error("BundleCheck: {}", error);
        }
        std::ofstream out(dir / "report.txt", std::ios::binary | std::ios::trunc);
        out << message;
        if (!out) engine::Log::Error("BundleCheck: cannot write {}", (dir / "report.txt").string());
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "BundleCheck");
    }
}

void BundleCheck::OnListReportsButtonClick() {
    try {
        // Without the folder the walk below would throw; on a first run this gives an empty
        // reports.txt instead.
        std::filesystem::create_directories(reportsPath);
        std::vector<std::string> names;
        // Taking only folders leaves out reports.txt itself. Folders from earlier checks are
        // listed too, as nothing here removes them.
        for (const auto& entry : std::filesystem::directory_iterator(reportsPath))
            if (entry.is_directory()) names.push_back(entry.path().filename().string());
        // The file system returns entries in no fixed order, so sorting keeps the list the same
        // from run to run.
        std::sort(names.begin(), names.end());
        std::string list;
        for (const auto& n : names) list += (list.empty() ? "" : "\r\n") + n;
        std::ofstream(reportsPath / "reports.txt", std::ios::binary | std::ios::trunc) << list;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "BundleCheck");
    }
}

void BundleCheckTabs::OnTabSelect(int index) {
    // An index outside the list changes nothing, which also covers the call from Start when there
    // are no tabs.
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        if (tabs[static_cast<std::size_t>(i)].content)
            tabs[static_cast<std::size_t>(i)].content->SetActive(i == index);
        // The chosen tab's button is switched off and the others on, so a tap can only lead to
        // another page. Either half of a tab may be unset.
        if (tabs[static_cast<std::size_t>(i)].button)
            tabs[static_cast<std::size_t>(i)].button->SetInteractable(i != index);
    }
}
