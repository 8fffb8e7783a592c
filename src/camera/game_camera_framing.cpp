// GameCamera's framing of a cake by its tiers, and the room it makes for a
// bottom banner.

#include <algorithm>
#include <cmath>

#include "base/banner_space.h"
#include "cake/cake_info.h"
#include "cake/layer_info.h"
#include "camera/game_camera.h"
#include "camera/game_camera_adjuster.h"
#include "camera/portrait_view.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/text/unicode.h"

namespace {

constexpr float kTopTierHeight = 0.11f;  // m, at the standard proportions
constexpr float kTierGrowth = 1.25f;     // each lower tier
constexpr float kPlayPitch = 25.f;
constexpr float kWinStartPitch = 55.f;
constexpr float kWinPitchSeconds = 4.f;
constexpr float kWinMoveSeconds = 3.f;
// The win framing leaves the player's view at once and settles slowly: from a close view the whole
// cake is back in sight within half a second.
constexpr engine::Ease kWinEase = engine::Ease::OutExpo;
constexpr float kBannerSeconds = 0.2f;
constexpr int kRigSearches = 24;

}  // namespace

void GameCamera::AdjustToCake(const CakeInfo& cake, bool start, bool win, bool immediate) {
    KillAllTweens();
    dragDeltaX = 0.f;
    const float kx = PanSideShare();
    bool matchWidth = false;  // only a bounds fit decides by width
    if (!FitToFocus(cake, win, start, kx, matchWidth) && !FrameByTiers(cake, win, start, kx))
        return;  // nothing to frame by
    Place(cake, win, immediate, matchWidth);
}

float GameCamera::PanSideShare() const {
    const glm::vec2 screen = ScreenSize();
    return PanSideShareFor(screen.x / screen.y);
}

float GameCamera::PanSideShareFor(float aspect) {
    return aspect > kPortraitAspect ? 0.05f * WidthFactorFor(aspect) : kPanSideShare;
}

bool GameCamera::FitToFocus(const CakeInfo& cake, bool win, bool start, float kx, bool& matchWidth,
                            const engine::Bounds* box) {
    if (!adjuster || !camera) return false;
    const float top = isWinFirst || win ? WinMargins().x : 0.f;
    const auto params = adjuster->GetAdjustParams(
        *camera, top, win ? winBottomOffset : bottomOffset, cake, start, win, box);
    framedBox_ = params.box;
    // A cake with nothing to measure yet (no tiers, no models) is framed by its tiers' sizes
    // instead: a fit of nothing would put the camera behind the cake.
    if (params.dist <= 0.f) return false;
    matchWidth = params.matchWidth;
    cakeDistance = FramedDistance(params, start, win);
    // Over a banner the eye's lift for it stands the opening view's cake clear of the strip.
    const bool unlifted =
        start && !win && adjuster->centresOpening && !BannerSpace::isBannerShown();
    cakePosition =
        unlifted ? OpeningRigHeight(cake, adjuster->DrawnPoints(), params.pos, params.roomRise)
                 : params.pos;
    const glm::vec3 limits =
        PanLimits(cakeDistance, kx, PanUpShareFor(params, cakeDistance, camera->fieldOfView));
    minPanX = -limits.x;
    maxPanX = limits.x;
    minPanY = limits.z;
    maxPanY = limits.y;
    return true;
}

float GameCamera::FramedDistance(const GameCameraAdjuster::AdjustParams& params, bool start,
                                 bool win) {
    const float o =
        win ? 0.f : (start && !params.matchWidth ? -std::min(0.3f, 0.2f * params.dist) : -0.2f);
    return params.dist + o;
}

float GameCamera::PanUpShareFor(const GameCameraAdjuster::AdjustParams& params,
                                float cakeDistance, float fieldOfView) {
    const float q = 2.f * std::tan(glm::radians(fieldOfView) / 2.f) * (1.25f * cakeDistance) /
                    std::max(params.height, 1e-6f);
    return params.matchWidth && q < 1.5f ? kPanUpShareByWidth : (q < 1.1f ? 0.1f : kPanUpShare);
}

// Without a banner the opening view stands the cake in the middle of the room it was fitted to:
// the cake is sized to that taller room, and stood in the screen's middle instead its plate reaches
// under the palette strip. What is centred is the cake as drawn where the move ends: turned to its
// last yaw and seen from its pitch, where the plate's near rim drops below the cake's box and
// nearer parts look larger.
float GameCamera::OpeningRigHeight(const CakeInfo& cake, std::vector<glm::vec3> points, float pos,
                                   float roomRise) const {
    TurnToOpeningEnd(cake, points);
    // No banner lowers the eye: this view is the one without.
    return OpeningRigHeightFor(points, pos, roomRise, GameCameraAdjuster::OpeningPitch(cake),
                               cakeDistance + cake.cameraOffset, camera->fieldOfView, initPan.y);
}

float GameCamera::OpeningRigHeightFor(const std::vector<glm::vec3>& points, float pos,
                                      float roomRise, float pitch, float distance,
                                      float fieldOfView, float panUp) {
    if (points.empty()) return pos;
    const float theta = glm::radians(pitch);
    const float D = distance;
    const float tanHalf = std::tan(glm::radians(fieldOfView) / 2.f);
    const glm::vec3 up{0.f, std::cos(theta), std::sin(theta)};
    const glm::vec3 forward{0.f, -std::sin(theta), std::cos(theta)};
    // How far above the screen's middle the middle of the cake's height on the screen stands,
    // in half heights, with the rig at `rig`.
    const auto middle = [&](float rig) {
        const glm::vec3 eye = glm::vec3{0.f, rig, 0.f} - D * forward + panUp * up;
        float top = -1e9f, bottom = 1e9f;
        for (const glm::vec3& p : points) {
            const float depth = std::max(glm::dot(p - eye, forward), 1e-4f);
            const float seen = glm::dot(p - eye, up) / (depth * tanHalf);
            top = std::max(top, seen);
            bottom = std::min(bottom, seen);
        }
        return 0.5f * (top + bottom);
    };
    // A higher rig lowers the cake on the screen.
    float lo = pos - 0.5f * D, hi = pos + 0.5f * D;
    for (int i = 0; i < kRigSearches; ++i) {
        const float mid = 0.5f * (lo + hi);
        (middle(mid) > roomRise ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

// The camera turns the cake, not itself: a view at `yaw` stands the turntable at minus it.
glm::quat GameCamera::TurntableTurnTo(float yaw) const {
    return engine::EulerToQuat({0.f, -yaw, 0.f}) * glm::inverse(cakePivot->transform().rotation());
}

// The opening move ends at its last yaw, the cake's own when it sets its camera's angles.
void GameCamera::TurnToOpeningEnd(const CakeInfo& cake, std::vector<glm::vec3>& points) const {
    if (!cakePivot) return;
    const float yaw =
        isStart ? openingYaw_ : (cake.overrideCamera ? cake.cameraAngles.y : destAngles.y);
    const glm::quat turn = TurntableTurnTo(yaw);
    const glm::vec3 at = cakePivot->transform().position();
    for (glm::vec3& p : points) p = at + turn * (p - at);
}

GameCamera::RestPose GameCamera::RestingPose() const {
    if (isWin && (angTween.IsActive() || disTween.IsActive()))
        return {kPlayPitch, disTween.IsActive() ? winDistance_ : destDistance, initPan};
    return {destAngles.x, destDistance, destPan};
}

void GameCamera::ScaleFramedDistance(float factor) {
    cakeDistance *= factor;
    minDistance *= factor;
    maxDistance *= factor;
    if (!isWin || !disTween.IsActive()) {
        destDistance *= factor;
        return;
    }
    const float left = std::max(disTween.Duration() - disTween.Elapsed(), 0.f);
    winDistance_ *= factor;
    disTween.Kill();
    disTween = Tweens().To(destDistance, winDistance_, left).Ease(kWinEase);
}

bool GameCamera::FrameByTiers(const CakeInfo& cake, bool win, bool start, float kx) {
    const auto n = static_cast<int>(cake.layerInfos.size());
    if (n == 0) return false;
    float H = 0.f, R = 0.f;
    for (int i = 0; i < n; ++i) {
        H += cake.layerInfos[static_cast<std::size_t>(i)]
                 ? cake.layerInfos[static_cast<std::size_t>(i)]->height
                 : 0.f;
        R += kTopTierHeight * std::pow(kTierGrowth, static_cast<float>(i));
    }
    const float c = 0.05f - 0.085f * static_cast<float>(n - 1);
    cakePosition = c + 0.75f * (H * c / R - c);
    const float e = 0.85f + 0.2f * static_cast<float>(n - 1);
    cakeDistance =
        e + (0.2f * static_cast<float>(n - 1) + 0.1f) * (H * e / R - e) + (win ? 0.2f : -0.2f);
    if (win && !start) {
        const float g = (H - 0.25f) / 0.4f;
        cakeDistance += 0.3f * g;
        cakePosition += 0.04f + 0.02f * g;
    }
    const float s = 1.f + 0.2f * (H / kTopTierHeight - 1.f);
    minPanX = -kx * s;
    maxPanX = kx * s;
    minPanY = -0.108f * s;
    maxPanY = 0.12f * s;
    return true;
}

void GameCamera::Place(const CakeInfo& cake, bool win, bool immediate, bool matchWidth) {
    const float D = cakeDistance + cake.cameraOffset;
    minDistance = std::min(cakeDistance * distanceMinModifier, D);
    maxDistance = std::max(cakeDistance * distanceMaxModifier, D);
    const glm::vec3 rigAt{0.f, cakePosition, 0.f};

    if (!win || immediate) {
        const float pitch = win ? kWinStartPitch : kPlayPitch;
        destPosition = rigAt;
        destPan = initPan;
        destAngles.x = pitch;
        destDistance = D;
        minDistance = distanceMinModifier * D;
        maxDistance = distanceMaxModifier * D;
        if (immediate) {
            pan = initPan;
            angles = {pitch, destAngles.y, 0.f};
            distance = D;
            transform().SetLocalPosition(rigAt);
        }
    } else {
        angTween = Tweens()
                       .To([this] { return destAngles.x; }, [this](float v) { destAngles.x = v; },
                           kPlayPitch, kWinPitchSeconds)
                       .Ease(kWinEase);
        posTween = Tweens().To(destPosition, rigAt, kWinMoveSeconds).Ease(kWinEase);
        panTween = Tweens().To(destPan, initPan, kWinMoveSeconds).Ease(kWinEase);
        winDistance_ = D;
        disTween = Tweens().To(destDistance, D, kWinMoveSeconds).Ease(kWinEase);
    }

    LimitForBackground(cake, matchWidth);
}

void GameCamera::LimitForBackground(const CakeInfo& cake, bool matchWidth) {
    HintLimits limits = CurrentHintLimits();
    limits.pitch.x = kLowestPitch;
    limits = ForBackground(limits, cake.backgroundId, matchWidth);
    minVerticalAngle = limits.pitch.x;
    minPanY = limits.panY.x;
    maxDistance = limits.distance.y;
    springVerticalFactor = LimitsCamera(cake.backgroundId) ? 0.8f : 2.5f;
}

GameCamera::HintLimits GameCamera::ForBackground(HintLimits limits, std::string_view backgroundId,
                                                 bool matchWidth) {
    if (!LimitsCamera(backgroundId)) return limits;
    limits.pitch.x = kLimitedMinPitch;
    limits.panY.x *= matchWidth ? kLimitedPanDownByWidth : kLimitedPanDown;
    limits.distance.y *= kLimitedFarthest;
    return limits;
}

GameCamera::HintLimits GameCamera::PlayLimits(float cakeDistance, float restDistance, float panSide,
                                              float panUp, bool matchWidth,
                                              std::string_view backgroundId) {
    const glm::vec3 pans = PanLimits(cakeDistance, panSide, panUp);
    return ForBackground(
        {{kLowestPitch, kHighestPitch},
         {-pans.x, pans.x},
         {pans.z, pans.y},
         {kDistanceMinModifier * restDistance, kDistanceMaxModifier * restDistance}},
        backgroundId, matchWidth);
}

bool GameCamera::LimitsCamera(std::string_view backgroundId) {
    return engine::ToLower(std::string(backgroundId)) == "grassglade";
}

// The opening move ends on the view of the room the player is given. A banner that comes or goes
// while it runs (the one shown after the fade from the lobby, say) changes that room: the cake is
// framed in it again, by the box it was framed by at first (the cake is the same), and the move
// closes in on the new distance, and the rig glides to the new height, over the time it has left.
void GameCamera::ReframeOpening() {
    if (!isStart || !startCake_ || !disTween.IsActive()) return;
    const CakeInfo& cake = *startCake_;
    bool matchWidth = false;
    const engine::Bounds box = framedBox_;
    if (!FitToFocus(cake, false, true, PanSideShare(), matchWidth, &box)) return;
    const float D = cakeDistance + cake.cameraOffset;
    minDistance = distanceMinModifier * D;
    maxDistance = distanceMaxModifier * D;
    destPosition = {0.f, cakePosition, 0.f};
    LimitForBackground(cake, matchWidth);
    SetOpeningEnd(D);
}

glm::vec3 GameCamera::PanLimits(float cakeDistance, float side, float up) {
    const float s = std::abs(cakeDistance / 0.8f);
    return {side * s, up * s, -kPanDownShare * up * s};
}

float GameCamera::BannerPanOffset(float bannerUnits, float screenHeight) {
    return -0.25f * bannerUnits / screenHeight;
}

float GameCamera::BannerPanTarget() {
    return BannerSpace::isBannerShown()
               ? BannerPanOffset(BannerSpace::bannerHeightUnits(), ScreenSize().y)
               : 0.f;
}

void GameCamera::OnBannerChanged() {
    panOffsetYTween.Kill();
    panOffsetYTween =
        Tweens().To(panOffsetY, BannerPanTarget(), kBannerSeconds).Ease(engine::Ease::OutCubic);
    ReframeOpening();
}

void GameCamera::SetPanOffsetImmediately(float newOffset) {
    panOffsetYTween.Kill();
    panOffsetY = newOffset;
}
