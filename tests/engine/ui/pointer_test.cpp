#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Records the pointer events it hears.
class Recorder : public Cloneable<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string> log;
    MouseButton lastButton = MouseButton::Left;
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }

private:
    void Note(const char* what, const PointerEventData& e) {
        if (log.empty() || log.back() != what)
            log.push_back(what);  // one "drag" for a run of drags
        lastButton = e.button;
    }
};

using PointerTest = UiTest;

TEST_F(PointerTest, EventsBubbleToTheNearestHandler) {
    Canvas& canvas = MakeCanvas();
    UiImage& card = Panel(canvas.node(), "card", {600, 600});
    auto& rec = card.node().AddComponent<Recorder>();
    // A label without handlers on the card: its hits belong to the card.
    Panel(card.node(), "label", {200, 100});
    const glm::vec2 p{562.5f, 1000};
    Down(p);
    Up(p);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));

    // A release outside still goes to the pressed object, but is no click.
    rec.log.clear();
    Down(p);
    Up({10, 10});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"enter", "down", "up", "exit"}));
}

TEST_F(PointerTest, ADragPastTheThresholdCancelsTheClick) {
    Canvas& canvas = MakeCanvas();
    UiImage& card = Panel(canvas.node(), "card", {600, 600});
    auto& rec = card.node().AddComponent<Recorder>();
    ui().SetDpi(254.f);  // 20 px for the 2 mm threshold
    ASSERT_FLOAT_EQ(ui().dragThreshold(), 20.f);
    const glm::vec2 p{562.5f, 1000};

    // Under the threshold: still a click.
    Down(p);
    Move(p + glm::vec2(12, 12));
    Up(p + glm::vec2(12, 12));
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "click"), 1);
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "begin"), 0);

    // Past it: a drag, and no click even when released where it began.
    rec.log.clear();
    Down(p);
    Move(p + glm::vec2(0, 25));
    Move(p);
    Up(p);
    EXPECT_EQ(rec.log,
              (std::vector<std::string>{"enter", "down", "begin", "drag", "up", "end", "exit"}));

    // A threshold of zero makes every move a drag.
    rec.log.clear();
    ui().SetDragThreshold(0.f);
    Down(p);
    Move(p + glm::vec2(1, 0));
    Up(p + glm::vec2(1, 0));
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "begin"), 1);
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "click"), 0);
}

TEST_F(PointerTest, ButtonsButtonInfoAndPointerOverUi) {
    Canvas& canvas = MakeCanvas();
    UiImage& card = Panel(canvas.node(), "card", {600, 600});
    auto& rec = card.node().AddComponent<Recorder>();
    const glm::vec2 p{562.5f, 1000};
    Drag(p, p + glm::vec2(100, 0), 3, true, UiSystem::kRightButtonPointerId, MouseButton::Right);
    EXPECT_EQ(rec.lastButton, MouseButton::Right);
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "begin"), 1);

    EXPECT_TRUE(ui().IsPointerOverUI(p));
    EXPECT_FALSE(ui().IsPointerOverUI(glm::vec2(5, 5)));
    // A graphic that is no raycast target is not "over UI".
    card.raycastTarget = false;
    EXPECT_FALSE(ui().IsPointerOverUI(p));
}

TEST_F(PointerTest, RaycastAllIsFrontToBackAndRespectsClipping) {
    Canvas& canvas = MakeCanvas();
    Panel(canvas.node(), "back", {1125, 2000});
    UiImage& viewport = Panel(canvas.node(), "viewport", {400, 400});
    viewport.node().AddComponent<RectMask2D>();
    UiImage& inside = Panel(viewport.node(), "inside", {100, 100});
    UiImage& sticking = Panel(viewport.node(), "sticking out", {100, 100}, {250, 0});
    UiImage& free = Panel(viewport.node(), "unmasked", {100, 100}, {-250, 0});
    free.maskable = false;
    (void)inside;
    (void)sticking;

    auto names = [&](glm::vec2 p) {
        std::vector<std::string> out;
        for (const auto& h : ui().RaycastAll(p)) out.push_back(h.node->name());
        return out;
    };
    EXPECT_EQ(names({562.5f, 1000}), (std::vector<std::string>{"inside", "viewport", "back"}));
    // Outside the mask, the clipped child is not there; the unmasked one is.
    EXPECT_EQ(names({562.5f + 250, 1000}), (std::vector<std::string>{"back"}));
    EXPECT_EQ(names({562.5f - 250, 1000}), (std::vector<std::string>{"unmasked", "back"}));

    // A full-screen panel on top takes every hit first.
    UiImage& blocker = Panel(canvas.node(), "blocker", {0, 0});
    blocker.rectTransform().StretchToParent();
    EXPECT_EQ(ui().Raycast({562.5f, 1000}).node.get(), &blocker.node());
    EXPECT_EQ(ui().Raycast({3, 3}).node.get(), &blocker.node());
}

// The game's nested lists: a horizontal strip that hands vertical drags to the list around it.
class NestedStrip : public Cloneable<NestedStrip, ScrollRect> {
public:
    void OnInitializePotentialDrag(PointerEventData& e) override {
        ScrollRect::OnInitializePotentialDrag(e);
        if (auto* p = Parent()) p->OnInitializePotentialDrag(e);
    }
    void OnBeginDrag(PointerEventData& e) override {
        const bool verticalDrag = std::abs(e.delta.x) < std::abs(e.delta.y);
        intercept_ = verticalDrag ? vertical : horizontal;
        if (intercept_ || !Parent())
            ScrollRect::OnBeginDrag(e);
        else
            Parent()->OnBeginDrag(e);
    }
    void OnDrag(PointerEventData& e) override {
        if (intercept_ || !Parent())
            ScrollRect::OnDrag(e);
        else
            Parent()->OnDrag(e);
    }
    void OnEndDrag(PointerEventData& e) override {
        if (intercept_ || !Parent())
            ScrollRect::OnEndDrag(e);
        else
            Parent()->OnEndDrag(e);
    }

private:
    ScrollRect* Parent() const {
        Node* p = node().parent();
        return p ? p->GetComponentInParent<ScrollRect>() : nullptr;
    }
    bool intercept_ = true;
};

TEST_F(PointerTest, NestedScrollViewsHandTheOtherAxisToTheParent) {
    Canvas& canvas = MakeCanvas();
    // A vertical list 800 high, its content 2000 high, holding one horizontal strip.
    UiImage& listView = Panel(canvas.node(), "list", {1000, 800});
    listView.node().AddComponent<RectMask2D>();
    auto& list = listView.node().AddComponent<ScrollRect>();
    list.horizontal = false;
    RectTransform& listContent = Box(listView.node(), "content", {0, 2000});
    listContent.SetAnchors({0, 1}, {1, 1});
    listContent.SetPivot({0.5f, 1});
    list.SetContent(&listContent);

    UiImage& stripView = Panel(listContent.node(), "strip", {1000, 300});
    stripView.rectTransform().SetAnchors({0.5f, 1}, {0.5f, 1});
    stripView.rectTransform().SetAnchoredPosition({0, -400});
    auto& strip = stripView.node().AddComponent<NestedStrip>();
    strip.vertical = false;
    RectTransform& stripContent = Box(stripView.node(), "items", {3000, 0});
    stripContent.SetAnchors({0, 0}, {0, 1});
    stripContent.SetPivot({0, 0.5f});
    strip.SetContent(&stripContent);
    Frame();
    EXPECT_NEAR(list.verticalNormalizedPosition(), 1.f, 1e-4f);  // the top shows first
    EXPECT_NEAR(strip.horizontalNormalizedPosition(), 0.f, 1e-4f);

    const glm::vec2 onStrip = stripView.rectTransform().worldRect().center();
    // Vertical: the list scrolls, the strip keeps still.
    Drag(onStrip, onStrip + glm::vec2(0, 300), 6, false);
    EXPECT_NEAR(listContent.anchoredPosition().y, 300.f, 1.f);
    EXPECT_EQ(stripContent.anchoredPosition().x, 0.f);
    EXPECT_TRUE(list.isDragging());
    EXPECT_FALSE(strip.isDragging());
    Up(onStrip + glm::vec2(0, 300));
    EXPECT_FALSE(list.isDragging());

    // Horizontal on the same strip: the strip scrolls, the list keeps still.
    list.StopMovement();
    Frame();
    const float listY = listContent.anchoredPosition().y;
    const glm::vec2 again = stripView.rectTransform().worldRect().center();
    Drag(again, again + glm::vec2(-400, 0), 6);
    EXPECT_NEAR(stripContent.anchoredPosition().x, -400.f, 1.f);
    EXPECT_NEAR(listContent.anchoredPosition().y, listY, 1e-3f);
    EXPECT_LT(strip.velocity().x, 0.f);  // thrown to the left
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Closes its window at once when pressed, as a dialog's close button may.
class DestroyOnDown : public Cloneable<DestroyOnDown>,
                      public IPointerDownHandler,
                      public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { DestroyImmediate(node()); }
    void OnPointerClick(PointerEventData&) override {}
};

TEST_F(PointerTest, AHandlerMayDestroyWhatWasPressed) {
    Canvas& canvas = MakeCanvas();
    UiImage& window = Panel(canvas.node(), "window", {600, 600});
    window.node().AddComponent<DestroyOnDown>();
    const glm::vec2 p{562.5f, 1000};
    Down(p);
    Move(p + glm::vec2(0, 200));
    Up(p + glm::vec2(0, 200));
    EXPECT_FALSE(canvas.node().Find("window"));
    EXPECT_FALSE(ui().anyPointerDown());
}

}  // namespace
}  // namespace engine::test
