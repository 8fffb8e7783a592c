/*
 * Works out anchored rectangles lazily and keeps them in step with the nodes' Transforms. Setters
 * change the stored anchors, pivot, position or size delta and go through Changed, while reads go
 * through Ensure, which climbs to the root and recomputes where an ancestor's revision, the parent
 * or the Transform differs from what was last seen. Recompute writes the pivot's place into the
 * Transform, and Ensure later compares against that written value to notice moves made from
 * outside. NotifyIfResized reports size changes to handlers. One file-wide walk state lets a tree
 * walk skip the repeated climbs.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/ui/layout.h"

namespace engine {

namespace {
// Steady reads in force, if any are: rectangles worked out under their number stand.
struct ResizeWalk {
    bool active = false;
    // Active walks have numbers from 1 up, so a rectangle whose stamp is still 0 is not mistaken
    // for one already worked out.
    std::uint64_t number = 0;
};
ResizeWalk walk_;
}  // namespace

// Takes the position through the getter, so a move made on the source's Transform is included. The
// cache, the announced size and the OnSizeChanged listeners are not copied: the new rectangle
// starts dirty and its first announcement is silent.
RectTransform::RectTransform(const RectTransform& other)
    : Cloneable<RectTransform>(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition()),
      sizeDelta_(other.sizeDelta_) {}

void RectTransform::Awake() {
    Changed();
}
// Showing or hiding a rectangle changes the children its parent's group arranges,
// and what was changed below it while hidden was not laid out.
void RectTransform::OnEnable() {
    Changed();
    LayoutRebuilder::MarkLayoutForRebuild(node());
}
void RectTransform::OnDisable() {
    Changed();
    LayoutRebuilder::MarkLayoutForRebuild(node());
}

// Looks at the direct parent node only: null when that node has no RectTransform, even if one sits
// higher up.
RectTransform* RectTransform::parentRect() const {
    Ensure();
    return parentRect_.get();
}

void RectTransform::Changed() {
    dirty_ = true;
    // The new size is known at once, so the resize is announced at once too;
    // children hear of theirs in the layout step.
    NotifyIfResized();
    LayoutRebuilder::MarkPlacementForRebuild(node());
}

void RectTransform::Ensure() const {
    // Without this stop each read climbs to the root, so reading a whole tree costs its size times
    // its depth.
    if (walk_.active && ensuredInWalk_ == walk_.number) return;
    const Node* parentNode = node().parent();
    // Re-parenting sends no message here; it is noticed by comparing the parent node with the one
    // seen last.
    if (parentNode != parentNodeSeen_) {
        parentNodeSeen_ = parentNode;
        parentRect_.Reset(parentNode ? parentNode->GetComponent<RectTransform>() : nullptr);
        dirty_ = true;
    }
    const RectTransform* parent = parentRect_.get();
    if (parent) {
        // The parent must be current first, because its revision_ and rect_ are read directly from
        // here on.
        parent->Ensure();
        if (parent->revision_ != parentRevisionSeen_) dirty_ = true;
    }
    // Someone moved the node through its Transform (or re-parented it keeping its
    // world place): the pivot goes where they put it, in the parent it has now.
    if (hasWritten_) {
        const glm::vec3 local = node().transform().localPosition();
        // Exact comparison works because writtenLocal_ holds the very value last found or put in
        // the Transform. Only x and y count; a change of z alone goes unnoticed here.
        if (glm::vec2(local) != writtenLocal_) {
            auto* self = const_cast<RectTransform*>(this);
            // The reverse of Recompute's sum. With both anchors at the lower left of a parent
            // whose rectangle starts at (-100, -50), a move to local (0, 0) gives an anchored
            // position of (100, 50).
            self->anchoredPosition_ = glm::vec2(local) - AnchorReference(parent);
            dirty_ = true;
            LayoutRebuilder::MarkPlacementForRebuild(self->node());
        }
    }
    if (dirty_) Recompute(parent);
    if (walk_.active) ensuredInWalk_ = walk_.number;
}

// Picks the point between the two anchors at the pivot's fraction. In a parent spanning x -100 to
// 100, anchors 0 and 1 with pivot 0.25 give -100 + 200 * 0.25 = -50.
glm::vec2 RectTransform::AnchorReference(const RectTransform* parent) const {
    const Rect p = parent ? parent->rect_ : Rect{};
    const glm::vec2 pMin(p.x, p.y);
    const glm::vec2 aMin = pMin + anchorMin_ * p.size();
    const glm::vec2 aMax = pMin + anchorMax_ * p.size();
    return aMin + (aMax - aMin) * pivot_;
}

// The size is the anchor span plus the size delta. In a parent 200 wide, anchors 0 and 1 with a
// delta of -20 give 180; with pivot 0.5 the local rectangle runs from -90 to 90.
void RectTransform::Recompute(const RectTransform* parent) const {
    Rect parentRect{};
    if (parent) {
        parentRect = parent->rect_;
        parentRevisionSeen_ = parent->revision_;
    }
    const glm::vec2 pMin(parentRect.x, parentRect.y);
    const glm::vec2 pSize = parentRect.size();
    const glm::vec2 aMin = pMin + anchorMin_ * pSize;
    const glm::vec2 aMax = pMin + anchorMax_ * pSize;
    const glm::vec2 size = (aMax - aMin) + sizeDelta_;
    anchorRef_ = aMin + (aMax - aMin) * pivot_;
    rect_ = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};

    const glm::vec2 local = anchorRef_ + anchoredPosition_;
    Transform& t = node().transform();
    const glm::vec3 old = t.localPosition();
    // Only x and y belong to the rectangle; z is handed back as it was, and an unchanged place is
    // not written again.
    if (glm::vec2(old) != local) t.SetLocalPosition({local, old.z});
    writtenLocal_ = local;
    hasWritten_ = true;
    dirty_ = false;
    // Children compare this number with the one they last saw, which is how a change reaches them
    // without a list of dependants.
    ++revision_;
}

glm::vec2 RectTransform::anchoredPosition() const {
    // Before the first derivation there is no written place to compare with, so the stored value
    // is returned without touching the node.
    if (hasWritten_) Ensure();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    Ensure();
    if (anchorMin_ == v) return;
    anchorMin_ = v;
    Changed();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    Ensure();
    if (anchorMax_ == v) return;
    anchorMax_ = v;
    Changed();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Ensure();
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(glm::vec2 v) {
    Ensure();
    if (pivot_ == v) return;
    pivot_ = v;
    Changed();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    // Takes in a pending move of the Transform first. Otherwise Changed would find that move
    // afterwards and overwrite the new value with it. The anchor setters need the same order, as
    // the move must be measured against the old anchors.
    Ensure();
    if (anchoredPosition_ == v) return;
    anchoredPosition_ = v;
    Changed();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    Ensure();
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    Changed();
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    Ensure();
    const glm::vec2 delta = v - offsetMin();
    if (delta == glm::vec2(0.f)) return;
    // Moves the lower left corner and keeps the upper right. With pivot 0.5 and size delta 100,
    // raising the offset by 10 gives a delta of 90 and shifts the position by 5: the corners go
    // from -50 and 50 to -40 and 50.
    sizeDelta_ -= delta;
    anchoredPosition_ += delta * (glm::vec2(1.f) - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    Ensure();
    const glm::vec2 delta = v - offsetMax();
    if (delta == glm::vec2(0.f)) return;
    // The mirror case: the growth is shared by the pivot so that the lower left corner stays. With
    // pivot 0.25, a rise of 10 shifts the position by 2.5.
    sizeDelta_ += delta;
    anchoredPosition_ += delta * pivot_;
    Changed();
}

// `max` is an inset, so it is negated into an offset. Insets of 10 and 20 in a 200 by 100 parent
// leave 170 by 70. Each of the three steps can announce a resize, so handlers may see sizes in
// between.
void RectTransform::StretchToParent(glm::vec2 min, glm::vec2 max) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin(min);
    SetOffsetMax(-max);
}

glm::vec3 RectTransform::localPosition() const {
    Ensure();
    return node().transform().localPosition();
}

void RectTransform::SetLocalPosition(glm::vec3 p) {
    // Makes sure a written place exists, so that the second Ensure sees `p` as a move and turns it
    // into an anchored position. On a rectangle not yet derived, that second call alone would
    // write over `p`.
    Ensure();
    node().transform().SetLocalPosition(p);
    Ensure();
}

glm::vec3 RectTransform::localScale() const {
    return node().transform().localScale();
}
void RectTransform::SetLocalScale(glm::vec3 s) {
    node().transform().SetLocalScale(s);
}
float RectTransform::localRotationZ() const {
    return node().transform().localEulerAngles().z;
}
void RectTransform::SetLocalRotationZ(float degrees) {
    glm::vec3 e = node().transform().localEulerAngles();
    e.z = degrees;
    node().transform().SetLocalEulerAngles(e);
}

Rect RectTransform::rect() const {
    Ensure();
    return rect_;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Ensure();
    const int i = static_cast<int>(axis);
    const RectTransform* parent = parentRect_.get();
    const float parentSize = parent ? (i == 0 ? parent->rect_.width : parent->rect_.height) : 0.f;
    glm::vec2 delta = sizeDelta_;
    // Subtracts what the anchors already contribute: 150 wanted in a parent 200 wide with anchors
    // 0 and 1 gives -50. Without a parent rectangle the delta is the size itself.
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    Ensure();
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = end ? 1.f : 0.f;
    glm::vec2 aMin = anchorMin_, aMax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition_;
    aMin[axis] = anchor;
    aMax[axis] = anchor;
    sd[axis] = size;
    // Puts the pivot so that the near edge lies `inset` inside. For the right edge, inset 10, size
    // 50 and pivot 0.5 give -10 - 25 = -35, and the rectangle's right side ends at -10.
    ap[axis] = end ? -inset - size * (1.f - pivot_[axis]) : inset + size * pivot_[axis];
    // The fields are written directly and announced once, so handlers don't meet a half-made
    // combination.
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    sizeDelta_ = sd;
    anchoredPosition_ = ap;
    Changed();
}

std::array<glm::vec3, 4> RectTransform::localCorners() const {
    const Rect r = rect();
    return {glm::vec3(r.x, r.y, 0), glm::vec3(r.x, r.yMax(), 0), glm::vec3(r.xMax(), r.yMax(), 0),
            glm::vec3(r.xMax(), r.y, 0)};
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    // Must come before the matrix is read: deriving the rectangle may move the Transform.
    auto corners = localCorners();
    const glm::mat4& m = node().transform().localToWorld();
    for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.f));
    return corners;
}

Rect RectTransform::worldRect() const {
    const auto c = worldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    // A square of 100 turned by 45 degrees gives bounds about 141 wide.
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::screenRectTopLeft(float screenHeight) const {
    Rect r = worldRect();
    // Flips the y axis: on a screen 600 high, a rectangle from y 100 to 150 gets a top of 450.
    r.y = screenHeight - r.yMax();
    return r;
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    Ensure();
    // Intersect the view ray (straight into the screen) with the rectangle's plane.
    const glm::mat4& m = node().transform().localToWorld();
    const glm::vec3 origin(m[3]);
    const glm::vec3 ax(m[0]), ay(m[1]);
    // Solve origin + u*ax + v*ay = (screen, z) in x and y.
    const float det = ax.x * ay.y - ax.y * ay.x;
    // An edge-on or zero-scaled rectangle has no unique answer; the far-off point makes
    // ContainsScreenPoint miss.
    if (std::abs(det) < 1e-12f) return glm::vec2(1e30f);
    const glm::vec2 d = screen - glm::vec2(origin);
    // Cramer's rule for u and v. With scale 2 and origin (100, 100), the screen point (120, 110)
    // becomes (10, 5).
    return {(d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    const glm::vec2 p = ScreenToLocal(screen);
    const Rect r = rect();
    // Edges count as inside, so a point on a shared border lies in both neighbours.
    return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

bool RectTransform::NotifyIfResized() {
    const glm::vec2 s = size();
    if (s == announcedSize_) return false;
    const bool first = announcedSize_.x < 0.f;
    // Stored before the handlers run: one that sets a value here comes back into this method and
    // must be compared with the new size, or it would be told of the same resize again.
    announcedSize_ = s;
    // Whatever lays this rectangle or its children out depends on its size.
    LayoutRebuilder::MarkLayoutForRebuild(node());
    // The announced size starts at -1; the first real size is recorded and marks the layout, but
    // raises nothing.
    if (first) return false;
    // Handlers may change any rectangle or move any node: while they run, every read works
    // its rectangle out afresh, and after them the walk does too.
    const bool walking = walk_.active;
    walk_.active = false;
    try {
        OnSizeChanged.Invoke(*this);
    } catch (const std::exception& e) {
        Log::Exception(e, "RectTransform.OnSizeChanged");
    }
    for (const auto& c : node().components()) {
        if (c->isDestroying() || !c->enabled()) continue;
        // Caught per component, so one that throws doesn't keep the others from hearing of the
        // resize.
        try {
            c->OnRectResized();
        } catch (const std::exception& e) {
            Log::Exception(e, "OnRectResized");
        }
    }
    walk_.active = walking;
    // Outdates the stamps made before the handlers ran, so rectangles already visited are checked
    // again.
    ++walk_.number;
    return true;
}

namespace {
bool AnnounceBelow(Node& n) {
    if (!n.activeSelf()) return false;
    bool any = false;
    if (auto* rt = n.GetComponent<RectTransform>()) any = rt->NotifyIfResized();
    // The call stands left of `||` so that an earlier announcement doesn't skip the remaining
    // children. The count is read afresh each round because handlers may change it.
    for (std::size_t i = 0; i < n.childCount(); ++i) any = AnnounceBelow(n.child(i)) || any;
    return any;
}
}  // namespace

RectTransform::SteadyReads::SteadyReads() : outerActive_(walk_.active) {
    // A new number, so stamps from earlier walks don't count.
    walk_ = {true, walk_.number + 1};
}

RectTransform::SteadyReads::~SteadyReads() {
    // A nested walk hands back the outer one's state, with a further number: the outer walk then
    // checks each rectangle once more.
    walk_ = {outerActive_, walk_.number + 1};
}

bool RectTransform::NotifyResizesBelow(Node& root) {
    // Down the tree a parent is worked out before its children, and nothing but an
    // announcement's handlers changes anything meanwhile.
    const SteadyReads steady;
    return AnnounceBelow(root);
}

}  // namespace engine
