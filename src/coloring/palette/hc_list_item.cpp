/*
 * Drives the entries of a palette strip: each shows a tinted thumbnail, a number and a progress
 * bar, and reports taps, an emptied count and loading trouble through events. Icon loading runs
 * from LoadIcon through StartIconDownload to one of two bundle callbacks; success goes on to
 * ApplyIcon, which sets sprite, size and tint. Selecting, collapsing and pulsing share one set of
 * tween handles, so a new look kills the old tweens before it starts its own. The concrete kinds
 * plug in through HCKindItem, which finds their definition and description by a table of member
 * pointers.
 */
#include "coloring/palette/hc_list_item.h"

#include <engine/assets/bundle.h>
#include <engine/core/ease.h>
#include <engine/core/log.h>
#include <engine/core/math.h>
#include <engine/core/node.h>
#include <engine/core/transform.h>
#include <engine/render/texture.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/sprite.h>
#include <engine/ui/text.h>

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>
#include <string>

#include "bundles/asset_bundle_manager.h"
#include "cake/cake_info.h"
#include "cake/color_override_data.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/def_extensions.h"
#include "cake/garniture_info.h"
#include "cake/item_defs.h"
#include "cake/layer_info.h"

using Tortavia::Bundles::AssetBundleEntityPtr;
using Tortavia::Bundles::AssetBundleManager;
using Tortavia::Bundles::BundleEntityExtensions;
using Tortavia::Bundles::BundleState;

namespace {
// Time the progress bar takes to reach a new value after SetCount.
constexpr float kCountSeconds = 0.1f;
// Peak of the pulse, slightly above the selected scale of 1.25 where the pulse begins and ends.
constexpr float kPulseScale = 1.275f;
constexpr float kPulseUpSeconds = 0.1f;
constexpr float kPulseDownSeconds = 0.25f;
// Peak opacity of the blink, which rises in 0.1 s and fades in 0.25 s, 0.35 s in all.
constexpr float kBlinkAlpha = 0.5f;
constexpr float kBlinkUpSeconds = 0.1f;
constexpr float kBlinkDownSeconds = 0.25f;
constexpr float kClickAreaAlpha = 0.05f;
constexpr float kClickAreaHitThreshold = 0.02f;
// Zero height makes the hidden header invisible without deactivating its node, so the same scale
// tween can open and close it.
const glm::vec3 kHeaderHidden{0.25f, 0.f, 1.f};
const glm::vec3 kHeaderShown{1.f, 1.f, 1.f};

// Alpha is ignored. The tinting code uses this to skip white, so a white override leaves the
// icon's present color alone.
bool IsWhite(engine::Color c) { return c.r >= 1.f && c.g >= 1.f && c.b >= 1.f; }

// Uniform scale for the icon node, so Small draws at 0.55 of the node's unscaled size.
float IconScale(ThumbnailSize size) {
    switch (size) {
        case ThumbnailSize::Max: return 1.f;
        case ThumbnailSize::Large: return 0.85f;
        case ThumbnailSize::Medium: return 0.7f;
        case ThumbnailSize::Small: return 0.55f;
        case ThumbnailSize::Tiny: return 0.4f;
    }
    // Reached by a value outside the listed sizes, which is drawn at full size.
    return 1.f;
}

// These three helpers accept a null definition. The empty name from NameOf matters most: LoadIcon
// and hasIcon both read it as "no thumbnail".
template <class Def>
ThumbnailSize SizeOf(const std::shared_ptr<const Def>& def) {
    return def ? def->thumbnailSize : ThumbnailSize::Max;
}
template <class Def>
std::string UrlOf(const std::shared_ptr<const Def>& def) {
    return def ? DefExtensions::MakeThumbnailBundleUrl(*def) : std::string();
}
template <class Def>
std::string NameOf(const std::shared_ptr<const Def>& def) {
    return def ? def->name : std::string();
}
}  // namespace

// ---- count indicator

void HCCountIndicator::Start() {
    if (flash) flash->alpha = 0.f;
    // Shows the stored value instead of resetting it, so a SetValue made before Start is kept.
    if (fill) fill->SetFillAmount(value_);
}

void HCCountIndicator::OnDestroy() { blinkTween_.Kill(); }

// Both references are remapped here; a Ref added to the class needs its own line too.
void HCCountIndicator::RemapRefs(const engine::RefRemap& remap) {
    fill.Remap(remap);
    flash.Remap(remap);
}

void HCCountIndicator::SetValue(float v) {
    // The stored value is the clamped one, so value() agrees with the fill: 1.75 is kept as 1.
    value_ = std::clamp(v, 0.f, 1.f);
    if (fill) fill->SetFillAmount(value_);
}

void HCCountIndicator::Blink() {
    if (!flash) return;
    // A blink that is still running is cut off and the flash restarts from zero alpha, so quick
    // repeats do not stack.
    blinkTween_.Kill();
    engine::CanvasGroup* group = flash.get();
    group->alpha = 0.f;
    blinkTween_ = Tweens()
                      .To(group->alpha, kBlinkAlpha, kBlinkUpSeconds)
                      .Ease(engine::Ease::InCubic)
                      .Unscaled()
                      .LinkTo(*group)
                      .OnComplete([this, group] {
                          // The second half takes over the same handle, so Kill() in Blink or
                          // OnDestroy stops whichever half is running.
                          blinkTween_ = Tweens()
                                            .To(group->alpha, 0.f, kBlinkDownSeconds)
                                            .Ease(engine::Ease::InCubic)
                                            .Unscaled()
                                            .LinkTo(*group)
                                            .OnComplete([this] { blinkTween_ = {}; });
                      });
}

// ---- entry

HCListItem& HCListItem::AddTo(Kind kind, engine::Node& n) {
    switch (kind) {
        case Kind::Decor: return n.AddComponent<HCDecorItem>();
        case Kind::Garniture: return n.AddComponent<HCGarnitureItem>();
        case Kind::Ribbon: return n.AddComponent<HCRibbonItem>();
        case Kind::Topping: return n.AddComponent<HCToppingItem>();
        case Kind::Base: return n.AddComponent<HCBaseItem>();
        case Kind::Plate: return n.AddComponent<HCPlateItem>();
        case Kind::Table: return n.AddComponent<HCTableItem>();
        case Kind::Background: break;
    }
    // Background leaves the switch to get here, which also gives every path a return value.
    return n.AddComponent<HCBackgroundItem>();
}

// Covers all ten scene references of the entry. Keep this list in step with the Ref members of the
// class.
void HCListItem::RemapRefs(const engine::RefRemap& remap) {
    layout.Remap(remap);
    content.Remap(remap);
    body.Remap(remap);
    header.Remap(remap);
    point.Remap(remap);
    icon.Remap(remap);
    countIndicator.Remap(remap);
    colorNumber.Remap(remap);
    numberLabel.Remap(remap);
    clickArea.Remap(remap);
}

void HCListItem::Start() {
    // The rest position is read once, before any lift; ContentY and SetContentY measure from it,
    // so the body must stand at its resting place now.
    if (body) restY_ = body->anchoredPosition().y;
    if (header) header->SetLocalScale(kHeaderHidden);
    if (point) point->alpha = 0.f;
    // SetNumber may have run before Start, so the stored number is shown again. Zero means no
    // number and hides the badge; a missing label with a non-zero number leaves the badge as it
    // is.
    if (colorNumber) {
        if (number_ != 0 && numberLabel)
            numberLabel->SetText(std::to_string(number_));
        else if (number_ == 0)
            colorNumber->SetActive(false);
    }
    if (clickArea) {
        // Changes the alpha alone and keeps the color set on the image. At 0.05 the area is almost
        // invisible.
        engine::Color c = clickArea->color();
        c.a = kClickAreaAlpha;
        clickArea->SetColor(c);
        clickArea->alphaHitTestMinimumThreshold = kClickAreaHitThreshold;
    }
}

// Can be called before or after Start, since number_ is kept and Start reads it. Zero clears the
// label and hides the badge.
void HCListItem::SetNumber(int value) {
    number_ = value;
    if (numberLabel) numberLabel->SetText(value != 0 ? std::to_string(value) : std::string());
    if (colorNumber) colorNumber->SetActive(value != 0);
}

void HCListItem::SetCount(int value) {
    // The largest count only grows. Zero is excluded because it would otherwise pass as larger
    // than the initial -1 and become the base.
    if (value != 0 && value > maxCount_) maxCount_ = value;
    count_ = value;
    // Stopped before the early return below, so no older target goes on moving the bar.
    countTween_.Kill();
    // Without a positive largest count there is no progress to show, and the division below would
    // have no valid divisor.
    if (!countIndicator || maxCount_ <= 0) return;
    HCCountIndicator* indicator = countIndicator.get();
    // The bar fills as the count falls: with a largest count of 4 and 1 part left, the target is
    // (4 - 1) / 4 = 0.75.
    const float target = static_cast<float>(maxCount_ - value) / static_cast<float>(maxCount_);
    countTween_ = Tweens()
                      .To([indicator] { return indicator->value(); }, [indicator](float v) { indicator->SetValue(v); },
                          target, kCountSeconds)
                      .Unscaled()
                      .LinkTo(*indicator);
}

// Stops the tweens that selecting, collapsing and pulsing share. The progress bar's countTween_ is
// left out on purpose of use: a changed look must not stop the bar halfway.
void HCListItem::KillLookTweens() {
    widthTween_.Kill();
    scaleTween_.Kill();
    yTween_.Kill();
    headerTween_.Kill();
    pointTween_.Kill();
}

// Current lift above the rest position, zero without a body. It serves as the getter of the lift
// tweens, with SetContentY as the setter.
float HCListItem::ContentY() const { return body ? body->anchoredPosition().y - restY_ : 0.f; }

void HCListItem::SetContentY(float y) {
    if (!body) return;
    // Reads the position back and replaces y alone, so a horizontal offset survives the lift.
    glm::vec2 p = body->anchoredPosition();
    p.y = restY_ + y;
    body->SetAnchoredPosition(p);
}

void HCListItem::SetSelected(bool state) {
    // A count of zero means the entry has collapsed; going on would kill the collapse tweens and
    // give it width again. The initial count of -1 passes, so an entry can be selected before its
    // count is set.
    if (count_ == 0 || isSelected_ == state) return;
    isSelected_ = state;
    // The old tweens would otherwise keep writing the same properties as the new ones. The getters
    // below supply the present values, so a change of mind halfway turns back from where the entry
    // stands.
    KillLookTweens();
    // Selecting moves the width from 230 to 290, the scale from 1 to 1.25 and the lift from 0 to
    // 66, all within 0.3 s. The width goes to the layout element, while scale and lift act on the
    // body.
    const float width = state ? kSelectedWidth : kWidth;
    const float scale = state ? kSelectedScale : 1.f;
    const float lift = state ? kSelectedLift : 0.f;
    const glm::vec3 headerScale = state ? kHeaderShown : kHeaderHidden;
    const float pointAlpha = state ? 1.f : 0.f;
    if (engine::LayoutElement* l = layout.get())
        widthTween_ = Tweens()
                          .To([l] { return l->preferredWidth(); }, [l](float w) { l->SetPreferredWidth(w); }, width,
                              kResizeSeconds)
                          .Ease(engine::Ease::OutCubic)
                          .Unscaled()
                          .LinkTo(*l);
    // Scale and lift are separate tweens on one body, so PlayTouchEffect can replace the scale and
    // leave the lift running.
    if (engine::RectTransform* b = body.get()) {
        scaleTween_ = Tweens()
                          .To([b] { return b->localScale().x; }, [b](float s) { b->SetLocalScale(glm::vec3(s, s, 1.f)); },
                              scale, kResizeSeconds)
                          .Ease(engine::Ease::OutCubic)
                          .Unscaled()
                          .LinkTo(*b);
        yTween_ = Tweens()
                      .To([this] { return ContentY(); }, [this](float y) { SetContentY(y); }, lift, kResizeSeconds)
                      .Ease(engine::Ease::OutCubic)
                      .Unscaled()
                      .LinkTo(*b);
    }
    if (engine::RectTransform* h = header.get())
        headerTween_ = Tweens()
                           .To([h] { return h->localScale(); }, [h](glm::vec3 s) { h->SetLocalScale(s); }, headerScale,
                               kResizeSeconds)
                           .Ease(engine::Ease::OutCubic)
                           .Unscaled()
                           .LinkTo(*h);
    if (engine::CanvasGroup* p = point.get())
        pointTween_ = Tweens().To(p->alpha, pointAlpha, kResizeSeconds).Ease(engine::Ease::OutCubic).Unscaled().LinkTo(*p);
}

void HCListItem::DecreaseCount(bool initial, int amount) {
    // Turns away a count that was never set (-1) as well as an emptied one, so further calls on a
    // collapsed entry do not raise OnZeroCount again.
    if (count_ <= 0) return;
    SetCount(count_ - amount);
    // Brings an overshoot back to zero: 2 parts left minus 5 gives -3, then 0. This second call
    // also replaces the bar's tween, so its target ends at exactly 1.
    SetCount(std::max(count_, 0));
    if (count_ > 0) return;
    // Must come before both branches: a selection or pulse tween still running would overwrite the
    // collapsed values. It stops a pulse before its second half can start.
    KillLookTweens();
    // Collapsed: it keeps its place in the strip's list (and its flag) but takes no room.
    if (content) {
        // Input is cut off at once, so the entry takes no taps while it fades.
        content->interactable = false;
        content->blocksRaycasts = false;
    }
    // Writes the end state of the animated branch directly, and returns before the event is
    // raised.
    if (initial) {
        if (content) content->alpha = 0.f;
        if (layout) layout->SetPreferredWidth(0.f);
        if (body) {
            body->SetLocalScale(glm::vec3(1.f));
            SetContentY(0.f);
        }
        if (header) header->SetLocalScale(kHeaderHidden);
        if (point) point->alpha = 0.f;
        return;
    }
    // This fade has no handle, so KillLookTweens does not reach it. At 0.5 s it outlasts the 0.3 s
    // in which the width closes.
    if (engine::CanvasGroup* c = content.get())
        Tweens().To(c->alpha, 0.f, kCollapseFadeSeconds).Ease(engine::Ease::OutCubic).Unscaled().LinkTo(*c);
    if (engine::LayoutElement* l = layout.get())
        widthTween_ = Tweens()
                          .To([l] { return l->preferredWidth(); }, [l](float w) { l->SetPreferredWidth(w); }, 0.f,
                              kResizeSeconds)
                          .Ease(engine::Ease::OutCubic)
                          .Unscaled()
                          .LinkTo(*l);
    // Scale and lift return to rest even though isSelected_ may still be true.
    if (engine::RectTransform* b = body.get()) {
        scaleTween_ = Tweens()
                          .To([b] { return b->localScale().x; }, [b](float s) { b->SetLocalScale(glm::vec3(s, s, 1.f)); },
                              1.f, kResizeSeconds)
                          .Ease(engine::Ease::OutCubic)
                          .Unscaled()
                          .LinkTo(*b);
        yTween_ = Tweens()
                      .To([this] { return ContentY(); }, [this](float y) { SetContentY(y); }, 0.f, kResizeSeconds)
                      .Ease(engine::Ease::OutCubic)
                      .Unscaled()
                      .LinkTo(*b);
    }
    if (engine::RectTransform* h = header.get())
        headerTween_ = Tweens()
                           .To([h] { return h->localScale(); }, [h](glm::vec3 s) { h->SetLocalScale(s); }, kHeaderHidden,
                               kResizeSeconds)
                           .Ease(engine::Ease::OutCubic)
                           .Unscaled()
                           .LinkTo(*h);
    if (engine::CanvasGroup* p = point.get())
        pointTween_ = Tweens().To(p->alpha, 0.f, kResizeSeconds).Ease(engine::Ease::OutCubic).Unscaled().LinkTo(*p);
    // Raised as soon as the tweens have started, not when they end, so listeners run while the
    // entry is still visible.
    OnZeroCount.Invoke(this);
}

void HCListItem::OnButtonClick() {
    // The lock is checked here and nowhere else in the class: SetSelected, DecreaseCount and
    // PlayTouchEffect work on a locked entry too.
    if (isLocked_ || count_ <= 0) return;
    // The entry does not select itself; its look changes when a listener calls SetSelected.
    OnSelect.Invoke(this);
}

void HCListItem::PlayTouchEffect() {
    engine::RectTransform* b = body.get();
    if (!b) return;
    // Takes over the scale handle from a selection tween and jumps to the selected scale, so
    // repeated pulses start alike. Meant for a selected entry: the pulse ends at 1.25, not at the
    // resting scale of 1.
    scaleTween_.Kill();
    b->SetLocalScale(glm::vec3(kSelectedScale, kSelectedScale, 1.f));
    auto get = [b] { return b->localScale().x; };
    auto set = [b](float s) { b->SetLocalScale(glm::vec3(s, s, 1.f)); };
    scaleTween_ = Tweens()
                      .To(get, set, kPulseScale, kPulseUpSeconds)
                      .Ease(engine::Ease::InCubic)
                      .Unscaled()
                      .LinkTo(*b)
                      .OnComplete([this, b, get, set] {
                          // Back from 1.275 to 1.25. The accessors are captured by value because
                          // the locals are gone when this runs.
                          scaleTween_ = Tweens()
                                            .To(get, set, kSelectedScale, kPulseDownSeconds)
                                            .Ease(engine::Ease::InCubic)
                                            .Unscaled()
                                            .LinkTo(*b)
                                            .OnComplete([this] { scaleTween_ = {}; });
                      });
}

// ---- thumbnail

ThumbnailSize HCListItem::GetIconSize() const { return ThumbnailSize::Max; }

// Starts the load, and serves as the retry after a failure. The catalogue key is the icon name
// plus "_th", the same string ApplyIcon uses as the asset name.
void HCListItem::LoadIcon() {
    const std::string name = GetIconName();
    if (name.empty()) return;
    isIconLoaded_ = false;
    const auto found = Datas::thumbnailBundles.find(name + "_th");
    if (found == Datas::thumbnailBundles.end()) {
        // Not in the catalogue: no bundle to ask for, so it cannot load.
        engine::Log::Error("HCListItem: no thumbnail bundle for {}_th", name);
        // Raised inside the call, so a listener has to be attached before LoadIcon to hear it.
        OnLoadingError.Invoke(this, BundleErrorKind::LoadError);
        return;
    }
    StartIconDownload(GetIconUrl(), found->second.androidChecksum);
}

void HCListItem::StartIconDownload(const std::string& url, std::uint32_t checksum) {
    // A held entity means a download is under way, and a second request is ignored. The callbacks
    // release it before they report an error, which is what makes a retry possible.
    if (iconBundleEntity_) return;
    iconBundleEntity_ = AssetBundleManager::GetBundle(url, checksum);
    if (!iconBundleEntity_) return;
    // A local copy keeps the entity alive through the call even if a callback resets the member
    // meanwhile.
    AssetBundleEntityPtr entity = iconBundleEntity_;
    BundleEntityExtensions::Download(entity, this, &HCListItem::OnIconBundleLoaded, &HCListItem::OnIconBundleFailed,
                                     AssetBundleManager::UnloadOptions::AutoUnload,
                                     AssetBundleManager::LoadPriority::Normal);
}

void HCListItem::DropIconBundle() {
    if (!iconBundleEntity_) return;
    // Both handlers come off before the handle is released, since others may still hold the entity
    // and its events would then call an entry that is gone.
    iconBundleEntity_->OnLoadingComplete.Remove(this, &HCListItem::OnIconBundleLoaded);
    iconBundleEntity_->OnLoadingFailed.Remove(this, &HCListItem::OnIconBundleFailed);
    iconBundleEntity_.reset();
}

void HCListItem::OnIconBundleLoaded(const AssetBundleEntityPtr& entity) {
    if (entity) {
        // The outcome is known, so both handlers are removed, not just the one that fired.
        entity->OnLoadingComplete.Remove(this, &HCListItem::OnIconBundleLoaded);
        entity->OnLoadingFailed.Remove(this, &HCListItem::OnIconBundleFailed);
    }
    try {
        ApplyIcon(entity);
    } catch (const std::exception& e) {
        std::string name;
        // GetIconName is virtual and may be what threw in the first place, so asking again is
        // guarded and its error becomes part of the message.
        try {
            name = "icon name: " + GetIconName() + "  ";
        } catch (const std::exception& inner) {
            name = std::string("icon name: ") + "GetIconName() threw exception: " + inner.what();
        }
        std::string message = "Error in OnIconBundleLoaded():\n" + name;
        if (entity)
            message += fmt::format("\nbundleEntity.state: {0}", Tortavia::Bundles::BundleStateName(entity->state())) +
                       "\nbundleEntity.url: " + entity->url();
        else
            message += "\nbundleEntity is null";
        // Adds the icon name, state and URL while keeping the original exception nested inside. It
        // has to run within the handler, where that exception is current.
        std::throw_with_nested(std::runtime_error(message));
    }
}

void HCListItem::ApplyIcon(const AssetBundleEntityPtr& entity) {
    const std::string name = GetIconName();
    const std::string asset = name + "_th";
    // Each missing piece gets its own log line before the joint failure below, so the log shows
    // which one was absent.
    if (!icon) engine::Log::Error("icon is null in OnIconBundleLoaded()");
    const auto& bundle = entity ? entity->assetBundle() : nullptr;
    if (!bundle) engine::Log::Error("bundleEntity.assetBundle is null in OnIconBundleLoaded()");
    std::shared_ptr<engine::Texture> texture = bundle ? bundle->LoadTexture(asset) : nullptr;
    if (!texture) engine::Log::Error("texture2D is null in OnIconBundleLoaded()");
    if (!icon || !texture) {
        engine::Log::Error("...when trying to load {}, {}", asset, entity ? entity->url() : std::string());
        // Reported like a bundle that would not open, so the loading window offers a retry; the
        // cached copy goes, so that the retry fetches the bundle again.
        if (texture == nullptr && bundle) AssetBundleManager::RemoveBundleFromCache(entity);
        // Released before the event, so a listener may call LoadIcon straight away. The comparison
        // protects a newer download from a late report about an older entity.
        if (entity == iconBundleEntity_) iconBundleEntity_.reset();
        OnLoadingError.Invoke(this, BundleErrorKind::ProcessError);
        return;
    }
    icon->SetSprite(engine::Sprite::Create(texture, {}, asset));
    icon->node().SetActive(true);
    // Set once the sprite is in place, so isIconLoaded() means there is an image to show.
    isIconLoaded_ = true;
    UpdateIconSize();
    // The handle is dropped after the sprite has been made from the texture; iconBundleEntity() is
    // null from here on.
    iconBundleEntity_.reset();
    UpdateIconColor();
}

void HCListItem::OnIconBundleFailed(const AssetBundleEntityPtr& entity) {
    if (entity) {
        entity->OnLoadingComplete.Remove(this, &HCListItem::OnIconBundleLoaded);
        entity->OnLoadingFailed.Remove(this, &HCListItem::OnIconBundleFailed);
    }
    if (entity == iconBundleEntity_) iconBundleEntity_.reset();
    // FailToProcess is told apart from the rest; another state, or no entity at all, counts as a
    // load error.
    const bool process = entity && entity->state() == BundleState::FailToProcess;
    OnLoadingError.Invoke(this, process ? BundleErrorKind::ProcessError : BundleErrorKind::LoadError);
}

void HCListItem::UpdateIconSize() {
    if (icon) icon->node().transform().SetLocalScale(IconScale(GetIconSize()));
}

// A non-empty thumbnail color decides alone: if it is white or cannot be parsed, the overrides are
// still not consulted and the icon keeps its color.
void HCListItem::UpdateIconColorFromOverridenColor(const std::string& thumbnailColorString,
                                                   const std::vector<ColorOverrideData>* colorList) {
    if (!icon) return;
    engine::Color parsed;
    if (!thumbnailColorString.empty()) {
        if (engine::ParseHtmlColor(thumbnailColorString, parsed) && !IsWhite(parsed)) icon->SetColor(parsed);
        return;
    }
    if (!colorList) return;
    // There is no early exit, so the last usable override wins: white, red, green in that order
    // leaves the icon green.
    for (const auto& o : *colorList)
        if (o.colorHexString && engine::ParseHtmlColor(*o.colorHexString, parsed) && !IsWhite(parsed))
            icon->SetColor(parsed);
}

// The HCKindItem version calls this first and then lets go of the definition and description.
void HCListItem::OnDestroy() {
    KillLookTweens();
    countTween_.Kill();
    DropIconBundle();
}

// ---- the kinds

namespace {
// The members a kind reads: its definition and description, and the description's tint.
template <class Self, class Def, class Info>
struct KindMembers {
    // Pointers to members, not to data: they name a field of the class and are applied to an entry
    // in the HCKindItem methods below.
    std::shared_ptr<const Def> Self::*definition;
    std::shared_ptr<Info> Self::*description;
    std::string Info::*thumbnailColor;
    std::vector<ColorOverrideData> Info::*colors;
};

constexpr auto MembersOf(const HCDecorItem*) {
    return KindMembers<HCDecorItem, DecorDef, DecorInfo>{&HCDecorItem::decorDef, &HCDecorItem::decorInfo,
                                                         &DecorInfo::thumbnailColor, &DecorInfo::colors};
}
constexpr auto MembersOf(const HCGarnitureItem*) {
    return KindMembers<HCGarnitureItem, GarnitureDef, GarnitureInfo>{
        &HCGarnitureItem::garnitureDef, &HCGarnitureItem::garnitureInfo, &GarnitureInfo::thumbnailColor,
        &GarnitureInfo::colors};
}
// Base, topping and ribbon entries share one LayerInfo type and differ in which pair of its color
// fields they read. The layerInfo member itself is inherited from HCLayerElementItem.
constexpr auto MembersOf(const HCBaseItem*) {
    return KindMembers<HCBaseItem, BaseDef, LayerInfo>{&HCBaseItem::baseDef, &HCBaseItem::layerInfo,
                                                       &LayerInfo::baseThumbnailColor, &LayerInfo::baseColors};
}
constexpr auto MembersOf(const HCToppingItem*) {
    return KindMembers<HCToppingItem, ToppingDef, LayerInfo>{&HCToppingItem::toppingDef, &HCToppingItem::layerInfo,
                                                             &LayerInfo::toppingThumbnailColor,
                                                             &LayerInfo::toppingColors};
}
constexpr auto MembersOf(const HCRibbonItem*) {
    return KindMembers<HCRibbonItem, RibbonDef, LayerInfo>{&HCRibbonItem::ribbonDef, &HCRibbonItem::layerInfo,
                                                           &LayerInfo::ribbonThumbnailColor, &LayerInfo::ribbonColors};
}
// Plate, table and background follow the same pattern with CakeInfo, inherited through
// HCEnvironmentItem.
constexpr auto MembersOf(const HCPlateItem*) {
    return KindMembers<HCPlateItem, PlateDef, CakeInfo>{&HCPlateItem::plateDef, &HCPlateItem::cakeInfo,
                                                        &CakeInfo::plateThumbnailColor, &CakeInfo::plateColors};
}
constexpr auto MembersOf(const HCTableItem*) {
    return KindMembers<HCTableItem, TableDef, CakeInfo>{&HCTableItem::tableDef, &HCTableItem::cakeInfo,
                                                        &CakeInfo::tableThumbnailColor, &CakeInfo::tableColors};
}
constexpr auto MembersOf(const HCBackgroundItem*) {
    return KindMembers<HCBackgroundItem, BackgroundDef, CakeInfo>{
        &HCBackgroundItem::backgroundDef, &HCBackgroundItem::cakeInfo, &CakeInfo::backgroundThumbnailColor,
        &CakeInfo::backgroundColors};
}

// The null pointer serves to pick the MembersOf overload by its type and is not dereferenced. A
// kind without an overload fails to compile.
template <class Self>
constexpr auto kMembers = MembersOf(static_cast<const Self*>(nullptr));
}  // namespace

template <class Self, class Base, HCListItem::Kind K>
void HCKindItem<Self, Base, K>::OnDestroy() {
    // Called by name, past Base, so an OnDestroy added to HCLayerElementItem or HCEnvironmentItem
    // would not run from here.
    HCListItem::OnDestroy();
    Self& self = static_cast<Self&>(*this);
    (self.*kMembers<Self>.definition).reset();
    (self.*kMembers<Self>.description).reset();
}

// The three getters read the definition afresh on each call, so it can be assigned at any time
// before LoadIcon. A null one gives full size and empty strings.
template <class Self, class Base, HCListItem::Kind K>
ThumbnailSize HCKindItem<Self, Base, K>::GetIconSize() const {
    return SizeOf(static_cast<const Self&>(*this).*kMembers<Self>.definition);
}

template <class Self, class Base, HCListItem::Kind K>
std::string HCKindItem<Self, Base, K>::GetIconUrl() const {
    return UrlOf(static_cast<const Self&>(*this).*kMembers<Self>.definition);
}

template <class Self, class Base, HCListItem::Kind K>
std::string HCKindItem<Self, Base, K>::GetIconName() const {
    return NameOf(static_cast<const Self&>(*this).*kMembers<Self>.definition);
}

template <class Self, class Base, HCListItem::Kind K>
void HCKindItem<Self, Base, K>::UpdateIconColor() {
    constexpr auto members = kMembers<Self>;
    // Without a description the icon keeps its color. The member access binds tighter than the
    // pointer-to-member operator, so members.description is looked up first and then applied to
    // the entry.
    if (const auto& info = static_cast<Self&>(*this).*members.description)
        this->UpdateIconColorFromOverridenColor((*info).*members.thumbnailColor, &((*info).*members.colors));
}

// The template bodies live in this source file, so each kind has to be instantiated here for other
// sources to link. A new kind needs a line here, a MembersOf overload and a case in AddTo.
template class HCKindItem<HCDecorItem, HCListItem, HCListItem::Kind::Decor>;
template class HCKindItem<HCGarnitureItem, HCListItem, HCListItem::Kind::Garniture>;
template class HCKindItem<HCBaseItem, HCLayerElementItem, HCListItem::Kind::Base>;
template class HCKindItem<HCToppingItem, HCLayerElementItem, HCListItem::Kind::Topping>;
template class HCKindItem<HCRibbonItem, HCLayerElementItem, HCListItem::Kind::Ribbon>;
template class HCKindItem<HCPlateItem, HCEnvironmentItem, HCListItem::Kind::Plate>;
template class HCKindItem<HCTableItem, HCEnvironmentItem, HCListItem::Kind::Table>;
template class HCKindItem<HCBackgroundItem, HCEnvironmentItem, HCListItem::Kind::Background>;
