// The designer's framing of its cake: the opening frame stands the whole cake
// in the free area between the top buttons and the strips, filling it, on a
// phone and on a wider screen, and a cake framed anew is framed again.

#include <engine/render/mesh_renderer.h>
#include <engine/ui/canvas.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/ui_system.h>

#include <algorithm>

#include "app/shell_view.h"
#include "designer/ui/cake_framing.h"
#include "touch_fixture.h"

namespace touchtest {
namespace {

class CakeFramingTest : public TouchTest {
  protected:
    // The screen rectangle, in pixels from the bottom left, that the tiers' bodies cover.
    engine::Rect CakeOnScreen() const {
        glm::vec2 low{1e9f}, high{-1e9f};
        for (int i = 0; i < cake->LayersCount(); ++i)
            for (auto* r : cake->GetLayer(i)->cakeBase->node().GetComponentsInChildren<engine::MeshRenderer>()) {
                const engine::Bounds b = r->bounds();
                for (int k = 0; k < 8; ++k) {
                    const glm::vec3 e = b.extents;
                    const glm::vec2 p = Screen(b.center + glm::vec3((k & 1) ? e.x : -e.x, (k & 2) ? e.y : -e.y,
                                                                    (k & 4) ? e.z : -e.z));
                    low = glm::min(low, p);
                    high = glm::max(high, p);
                }
            }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    // A canvas over the whole screen, in pixels, and the framing of the cake in `area` of it.
    void Frame(const CakeArea& area) {
        engine_->ui().SetScreenSize({static_cast<float>(engine::Screen::width()),
                                     static_cast<float>(engine::Screen::height())});
        engine::Node& root = engine::Scenes().persistentScene().root();
        ShellView::Stretch(&root, "TestUI").node().AddComponent<engine::Canvas>();
        FrameCakeAboveControls(root, *cake, "TestUI", area.bottom, area);
        Frames(1);
        game->AdjustToCake(*cake->cakeInfo, true, false, true);
        Seconds(4);  // the camera glides to a distance that the framing changed
    }
    // Frames a cake of `tiers` tiers in `area` and checks where it stands.
    void ExpectFramedIn(int tiers, const CakeArea& area) {
        Open(std::vector<std::string>(static_cast<std::size_t>(tiers), "Round"));
        Frame(area);
        const float height = static_cast<float>(engine::Screen::height());
        const float width = static_cast<float>(engine::Screen::width());
        const engine::Rect shown = CakeOnScreen();
        EXPECT_GE(shown.y, area.bottom - 2.f) << "above the strips";
        EXPECT_LE(shown.yMax(), height - area.top + 2.f) << "below the top buttons";
        EXPECT_GE(shown.x, area.side - 2.f);
        EXPECT_LE(shown.xMax(), width - area.side + 2.f);
        EXPECT_NEAR(shown.center().y, (area.bottom + height - area.top) * 0.5f, 6.f) << "in the middle of the area";
        const float filled =
            std::max(shown.height / (height - area.top - area.bottom), shown.width / (width - 2 * area.side));
        EXPECT_GT(filled, 0.85f) << "filling it";
    }
};

// Framed by the middle of the screen, the strips would cover the bottom tier of either.
TEST_F(CakeFramingTest, ASmallCakeIsBroughtCloserIntoTheFreeArea) { ExpectFramedIn(1, {450.f, 250.f, 70.f}); }

TEST_F(CakeFramingTest, ATallCakeIsSeenFromFurtherAwayToFitTheFreeArea) { ExpectFramedIn(6, {500.f, 300.f, 70.f}); }

}  // namespace
}  // namespace touchtest
