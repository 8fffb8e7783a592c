/*
 * Turns the device's safe rectangle into anchors and offsets for UI panels. The enabling and
 * per-frame hooks of SafeArea funnel into Refresh, which compares the current rectangle with
 * lastSafeArea and, on a change, moves the panel's anchors and then raises OnAreaChanged.
 * TopPanelAdjuster listens to that event, SafeAreaBleed reads the anchors back from the panel, and
 * TopCornersAdjuster samples the rectangle once in Start. Rectangles are in pixels, with y counted
 * up from the bottom edge.
 */
#include "base/safe_area.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, and a plain char can be negative for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string DeviceModel() {
    // Without a platform the model is empty and matches no device list, so callers get the default
    // margin and no corner adjustment.
    return platform::Platform::Exists() ? platform::Platform::Get().device().deviceModel() : std::string();
}

// Entries must be lower case, since ModelMatches lowers the model but not the names. Each is a
// fragment: "samsung sm-g99" also covers "Samsung SM-G991B".
const std::vector<std::string> kTallStatusDevices = {
    "samsung sm-g99", "samsung scg09", "samsung sc-51b", "samsung scg10", "samsung sc-b52"};

}  // namespace

bool ModelMatches(std::string_view model, const std::vector<std::string>& names) {
    const std::string lower = Lower(model);
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return lower.find(name) != std::string::npos;
    });
}

// ---- SafeArea ----

float SafeArea::ScreenRatio() {
    return static_cast<float>(engine::Screen::width()) /
           static_cast<float>(engine::Screen::height());
}

engine::Rect SafeArea::GetSafeArea() {
    // Without a device (a tool, a test) nothing covers the screen.
    engine::Rect r = platform::Platform::Exists()
                         ? platform::Platform::Get().device().safeArea()
                         : engine::Rect{0.f, 0.f, static_cast<float>(engine::Screen::width()),
                                        static_cast<float>(engine::Screen::height())};
    // y is replaced, not added to. A full 1080x2400 screen (ratio 0.45) gets y 85 and height 2315,
    // so its top edge stays at 2400; 1080x1920 is exactly 0.5625 and is left alone.
    if (isLong()) {
        r.y = kLongScreenBottom;
        r.height -= kLongScreenBottom;
    }
    return r;
}

void SafeArea::Awake() {
    // The panel must be known before Refresh: ApplySafeArea records the rectangle even without a
    // panel, and later calls would then see no change and skip the anchors.
    panel = GetComponent<engine::RectTransform>();
    if (engine::Canvas* found = GetComponentInParent<engine::Canvas>(true)) {
        canvas = found;
        canvasRect = found->GetComponent<engine::RectTransform>();
    }
    Refresh();
}

void SafeArea::OnEnable() {
    Refresh();
}
void SafeArea::Start() {
    Refresh();
}
void SafeArea::Update() {
    Refresh();
}

void SafeArea::OnDisable() {
    const engine::Rect full{0.f, 0.f, static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height())};
    if (full == lastSafeArea) return;
    // This also stores the full screen in lastSafeArea, so the Refresh in OnEnable sees a
    // difference and fits the panel again.
    ApplySafeArea(full);
    OnAreaChanged.Invoke(full);
}

void SafeArea::Refresh() {
    const engine::Rect r = GetSafeArea();
    if (r == lastSafeArea) return;
    ApplySafeArea(r);
    // Raised after the anchors are set, so listeners find the panel already moved.
    OnAreaChanged.Invoke(r);
}

void SafeArea::ApplySafeArea(engine::Rect r) {
    lastSafeArea = r;
    if (!panel) return;
    // The root canvas covers the screen, so its pixel rectangle is the screen's.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // With adjustBottom off the panel runs down to the screen's edge, while lastSafeArea and the
    // event still carry the real r.y.
    const float bottom = adjustBottom ? r.y : 0.f;
    // On a 1080x2400 screen, y 85 and height 2215 give anchors from (0, 85/2400) to (1,
    // 2300/2400).
    panel->SetAnchors({r.x / w, bottom / h}, {(r.x + r.width) / w, (r.y + r.height) / h});
}

// ---- SafeAreaBleed ----

void SafeAreaBleed::LateUpdate() {
    auto* rect = GetComponent<engine::RectTransform>();
    SafeArea* area = GetComponentInParent<SafeArea>(true);
    if (!rect || !area || !area->panel || !area->canvasRect) return;
    // The windows between the panel and this backdrop cover the panel, so the panel's anchors
    // tell how far each edge lies from the screen's.
    const glm::vec2 size = area->canvasRect->size();
    const glm::vec2 lower = area->panel->anchorMin();
    const glm::vec2 upper = area->panel->anchorMax();
    // With a canvas 2400 units high and vertical anchors 85/2400 and 2300/2400, the bottom edge
    // moves by -85 and the top edge by +100.
    const glm::vec2 offsetMin = -lower * size;
    const glm::vec2 offsetMax = (glm::vec2(1.f) - upper) * size;
    if (rect->offsetMin() != offsetMin) rect->SetOffsetMin(offsetMin);
    if (rect->offsetMax() != offsetMax) rect->SetOffsetMax(offsetMax);
}

// ---- TopPanelAdjuster ----

void TopPanelAdjuster::Log(std::string_view msg) {
    engine::Log::Info("TopPanelAdjuster: {}", msg);
}

float TopPanelAdjuster::TopMargin(std::string_view deviceModel) {
    return ModelMatches(deviceModel, kTallStatusDevices) ? kTallStatusMargin : kDefaultMargin;
}

void TopPanelAdjuster::Awake() {
    parentSafeArea = GetComponentInParent<SafeArea>(true);
}

void TopPanelAdjuster::Start() {
    SafeArea* safeArea = parentSafeArea.get();
    if (!safeArea) return;
    // The handler holds a raw this, so OnDestroy has to remove it.
    subscription_ =
        safeArea->OnAreaChanged.Add([this](engine::Rect r) { OnSafeAreaChanged(r); }, this);
    // The area may have raised its event before this subscription, so the first layout is done
    // directly.
    OnSafeAreaChanged(SafeArea::GetSafeArea());
}

void TopPanelAdjuster::OnDestroy() {
    if (SafeArea* safeArea = parentSafeArea.get()) safeArea->OnAreaChanged.Remove(subscription_);
}

void TopPanelAdjuster::RemapRefs(const engine::RefRemap& remap) {
    adjustableRect.Remap(remap);
    parentSafeArea.Remap(remap);
}

// A strip of 100 pixels above the safe area gives an offset of 94 with the default margin and 28
// with the tall one. A strip thinner than the margin gives 0.
void TopPanelAdjuster::OnSafeAreaChanged(engine::Rect r) {
    engine::RectTransform* rect = adjustableRect.get();
    if (!rect) return;
    // Pixels are used as canvas units here, as the panels were laid out for.
    const float top = std::max(
        static_cast<float>(engine::Screen::height()) - r.y - r.height - TopMargin(DeviceModel()),
        0.f);
    rect->SetOffsetMax({rect->offsetMax().x, top});
}

// ---- TopCornersAdjuster ----

const std::vector<std::string> TopCornersAdjuster::cornerNotchDevices = {
    "samsung sm-g97", "samsung sm-g77", "samsung scv4",
    "samsung sc-03l", "samsung sc-04l", "samsung sc-05l"};

bool TopCornersAdjuster::NeedAdjust(std::string_view deviceModel) {
    return ModelMatches(deviceModel, cornerNotchDevices);
}

float TopCornersAdjuster::GetSafeAreaBottomOffset() const {
    const float pixelHeight = static_cast<float>(engine::Screen::height());
    const float canvasHeight = canvasRect ? canvasRect->height() : pixelHeight;
    // Scales pixels to canvas units: a 100 pixel strip on a 2400 pixel screen is 50 units on a
    // canvas 1200 high. Without a canvas the scale is 1.
    return (pixelHeight - lastSafeArea.height - lastSafeArea.y) / pixelHeight * canvasHeight;
}

void TopCornersAdjuster::Adjust() {
    if (!NeedAdjust(DeviceModel()) || !rectTransform) return;
    const float strip = GetSafeAreaBottomOffset();
    // A strip of 50 with an allowed intersection of 20 lowers the top edge by 30; an intersection
    // as large as the strip leaves it at 0.
    rectTransform->SetOffsetMax({0.f, -std::max(strip - topAreaIntersection, 0.f)});
}

void TopCornersAdjuster::Start() {
    if (engine::Canvas* found = GetComponentInParent<engine::Canvas>(true)) {
        canvas = found;
        canvasRect = found->GetComponent<engine::RectTransform>();
    }
    rectTransform = GetComponent<engine::RectTransform>();
    // Adjust computes from this stored rectangle and the references above, so all of them must be
    // filled before it runs.
    lastSafeArea = SafeArea::GetSafeArea();
    Adjust();
}
