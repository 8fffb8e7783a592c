/*
 * Checks the object pool, easing settings, local clock and message limiter against an engine that
 * runs without a display. Frames advance by a fixed tenth of a second and the wall clock is frozen
 * or shifted by hand, so results do not depend on the machine's speed or date. Pool tests follow
 * copies as they move between the list that uses them and the pool's own node, and use engine::Ref
 * to see when a node has been destroyed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "base/easing_params.h"
#include "base/messages_limiter.h"
#include "base/object_pool.h"
#include "base/simple_encrypt.h"
#include "base/support/headless_engine.h"
#include "base/time_point.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {

struct Card : engine::Cloneable<Card> {
    int shown = 0;
};

class EngineUtilities : public testing::Test {
  protected:
    void SetUp() override {
        // The easing test relies on this step: one frame of 0.1 s is a quarter of its 0.4 s tween.
        engine_ = base_testing::HeadlessEngine(0.1f);
        // Both scenes are registered with an empty setup, so the tests start with no nodes from
        // them. Registering comes before the load, which finds a scene by its name.
        engine::SceneManager::Register("Lobby", [](engine::Scene&) {});
        engine::SceneManager::Register("Empty", [](engine::Scene&) {});
        engine::Scenes().LoadScene("Lobby");
    }
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace

TEST_F(EngineUtilities, PoolReusesLastReleasedFirst) {
    engine::Node& holder = engine::CreateNode("Templates");
    // The template sits under an inactive node, so it is inactive itself. Copies taken from it
    // must be active all the same, as checked below.
    holder.SetActive(false);
    Card& templ = holder.AddChild("Card").AddComponent<Card>();
    engine::Node& list = engine::CreateNode("List");

    ObjectPool::Prepare(templ, 2);
    ObjectPool& pool = ObjectPool::instance();
    EXPECT_EQ(pool.node().name(), "ObjectPool");
    EXPECT_EQ(pool.node().transform().position(), glm::vec3(0, 1000, 0));
    // Prepared copies wait as children of the pool's node, so its child count is the size of the
    // stock.
    EXPECT_EQ(pool.node().childCount(), 2u);

    Card& a = ObjectPool::Take(templ, &list);
    Card& b = ObjectPool::Take(templ, &list);
    Card& c = ObjectPool::Take(templ, &list);  // the stock ran out: a new copy
    EXPECT_EQ(list.childCount(), 3u);
    for (Card* card : {&a, &b, &c}) {
        EXPECT_EQ(card->node().parent(), &list);
        EXPECT_TRUE(card->node().activeInHierarchy());
    }
    ObjectPool::Release(a);
    ObjectPool::Release(c);
    EXPECT_FALSE(c.node().activeSelf());
    EXPECT_EQ(c.node().parent(), &pool.node());
    // Last in, first out: a was released before c, so c comes back first.
    EXPECT_EQ(&ObjectPool::Take(templ, &list), &c);
    EXPECT_EQ(&ObjectPool::Take(templ, &list), &a);

    // Something the pool did not make is destroyed instead.
    Card& stranger = engine::CreateNode("Stranger").AddComponent<Card>();
    engine::Ref<engine::Node> strangerNode(stranger.node());
    ObjectPool::Release(stranger);
    // The pool asks for a deferred destruction, so the reference turns false only after a frame.
    engine_->RunFrame();
    EXPECT_FALSE(strangerNode);
}

TEST_F(EngineUtilities, PoolSkipsCopiesDestroyedMeanwhile) {
    Card& templ = engine::CreateNode("Card").AddComponent<Card>();
    engine::Node& list = engine::CreateNode("List");
    // First take of a template: made straight under the parent.
    Card& first = ObjectPool::Take(templ, &list);
    EXPECT_EQ(first.node().parent(), &list);
    ObjectPool::Release(first);
    engine::Ref<engine::Node> idle(first.node());
    // Destroys the idle copy behind the pool's back. The next take must notice that the entry is
    // dead and make a new copy.
    engine::DestroyImmediate(first.node());
    ASSERT_FALSE(idle);
    Card& fresh = ObjectPool::Take(templ, &list);
    EXPECT_TRUE(fresh.node().activeInHierarchy());
    EXPECT_EQ(fresh.node().parent(), &list);
}

// A lobby's templates go with its scene; the copies kept for them would never be taken again.
TEST_F(EngineUtilities, PoolLetsGoOfCopiesWhoseTemplateIsGone) {
    engine::Node& oldScene = engine::CreateNode("OldScene");
    Card& oldTempl = oldScene.AddChild("Card").AddComponent<Card>();
    ObjectPool::Prepare(oldTempl, 3);
    engine::Node& list = engine::CreateNode("List");
    // Three were prepared and one is out, which leaves the two counted below.
    Card& taken = ObjectPool::Take(oldTempl, &list);
    ObjectPool& pool = ObjectPool::instance();
    ASSERT_EQ(pool.node().childCount(), 2u);
    engine::DestroyImmediate(oldScene);

    Card& newTempl = engine::CreateNode("Card").AddComponent<Card>();
    // Preparing another template is the point at which the pool drops the two copies left from the
    // old one. After the frame only the new copy remains.
    ObjectPool::Prepare(newTempl, 1);
    engine_->RunFrame();
    EXPECT_EQ(pool.node().childCount(), 1u);
    // A copy still out when its template went is not kept either.
    engine::Ref<engine::Node> out(taken.node());
    // The copy outlived its template, so releasing it destroys it instead of putting it back in
    // stock.
    ObjectPool::Release(taken);
    engine_->RunFrame();
    EXPECT_FALSE(out);
    EXPECT_EQ(pool.node().childCount(), 1u);
    EXPECT_EQ(ObjectPool::Take(newTempl, &list).node().parent(), &list);
}

TEST_F(EngineUtilities, PoolComesBackAfterItsNodeIsDestroyed) {
    ObjectPool& first = ObjectPool::instance();
    engine::Ref<ObjectPool> ref(first);
    EXPECT_EQ(&ObjectPool::instance(), &first);
    engine::Scenes().LoadScene("Empty");  // the pool survives scene changes
    EXPECT_TRUE(ref);
    // From here on the reference named first is dangling. The new pool is judged by its state and
    // not by its address, since an allocator may hand out the same address again.
    engine::DestroyImmediate(first.node());
    ObjectPool& second = ObjectPool::instance();
    EXPECT_TRUE(second.node().activeInHierarchy());
    EXPECT_EQ(second.node().name(), "ObjectPool");
}

TEST_F(EngineUtilities, EasingParamsShapeTheTween) {
    struct Case {
        EasingParams params;
        float expectedAtQuarter;
    };
    EasingParams sine;
    EasingParams linear;
    linear.easeType = EasingParams::EaseType::Predefined;
    EasingParams curve;
    curve.easeType = EasingParams::EaseType::AnimationCurve;
    curve.animationCurve = engine::Curve::Linear(0.f, 0.f, 1.f, 0.5f);
    // Progress is 0.25 for all three. The default follows a sine in and out, (1 - cos(45°)) / 2 =
    // 0.1464466; the linear one gives 0.25; the curve climbs to only 0.5, so 0.25 * 0.5 = 0.125.
    const Case cases[] = {{sine, 0.1464466f}, {linear, 0.25f}, {curve, 0.125f}};

    engine::Node& owner = engine::CreateNode("Camera");
    for (const Case& c : cases) {
        float value = 0.f;
        engine::Tween tween = engine::Tweens(&owner).To(value, 1.f, 0.4f);
        LocalTweenExnesions::ApplyEase(tween, c.params);
        engine_->RunFrame();  // 0.1 s of 0.4
        EXPECT_NEAR(value, c.expectedAtQuarter, 1e-4f) << static_cast<int>(c.params.easeType);
        // The tween still writes to value, which ends with this pass of the loop, so it must be
        // stopped first.
        tween.Kill();
    }
}

TEST_F(EngineUtilities, LocalClockAndClockKeyedScrambling) {
    using namespace std::chrono;
    // Frozen so that the scrambler and the test read the same millisecond; with a running clock
    // the keys could differ between the two.
    engine::Time().FreezeWallClock(sys_days(year(2026) / 2 / 3) + hours(14) + minutes(25) +
                                   seconds(7) + milliseconds(345));
    const TimePoint::Local now = TimePoint::Now();
    const auto utcMinutes = duration_cast<minutes>(engine::Time().Now().time_since_epoch());
    EXPECT_EQ(duration_cast<minutes>(now.time_since_epoch()) - utcMinutes,
              minutes(engine::Time().LocalOffsetMinutes()));
    EXPECT_EQ(TimePoint::Offset.count(), 0);

    // The keys come from the local clock: ms 345, s 7, min 25, day of the year 34 (in UTC).
    std::string sb = "lang=en";
    Util::SimpleEncrypt::SimpleEncryptURL(sb);
    const hh_mm_ss<milliseconds> local(floor<milliseconds>(now - floor<days>(now)));
    const year_month_day date(floor<days>(now));
    // January 1 counts as day 1, hence the added one. February 3 is 31 + 3 = 34.
    const int dayOfYear = (floor<days>(now) - local_days(date.year() / January / 1)).count() + 1;
    const int ms = int(local.subseconds().count()), s = int(local.seconds().count()),
              m = int(local.minutes().count());
    std::string expected = "lang=en";
    // In UTC the keys are 345 % 26 = 7, (345 + 7) % 26 = 14 and (345 + 7 + 25 + 34) % 26 = 21. In
    // another zone the hour does not count, but the minute and the day may differ, so they are
    // computed from local time.
    Util::SimpleEncrypt::SimpleEncryptURL(expected, ms % 26, (ms + s) % 26,
                                          (ms + s + m + dayOfYear) % 26);
    EXPECT_EQ(sb, expected);
    EXPECT_EQ(
        Util::SimpleEncrypt::SimpleDecryptURL_UseVerification(std::optional<std::string_view>(sb)),
        "lang=en");
}

TEST_F(EngineUtilities, LimiterWindowsOnTheLocalClock) {
    engine::Time().FreezeWallClock(std::chrono::sys_days(std::chrono::year(2026) / 1 / 1));
    int reached = 0;
    // Allows two messages and then mutes for 60 seconds.
    Base::MessagesLimiter limiter(2, 10.f, 60.f);
    limiter.onLimitReached.Add([&] { ++reached; });
    EXPECT_FALSE(limiter.isMuted());
    EXPECT_TRUE(limiter.checkCanSendMessage());
    EXPECT_TRUE(limiter.checkCanSendMessage());
    // The message that reaches the limit is still let through. Only the third is refused, and the
    // handler has run once by then.
    EXPECT_TRUE(limiter.isLimitReached());
    EXPECT_FALSE(limiter.checkCanSendMessage());
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(limiter.isMuted());
    engine::Time().ShiftWallClock(std::chrono::seconds(59));
    // Asking during the mute does not lengthen it: this call is refused at 59 s, and one second
    // later sending works again.
    EXPECT_FALSE(limiter.checkCanSendMessage());
    engine::Time().ShiftWallClock(std::chrono::seconds(1));
    EXPECT_TRUE(limiter.checkCanSendMessage());
    // A clock set back during a mute keeps the mute.
    limiter.reachLimit();
    // The clock now stands an hour before the mute began, so the time passed since then is
    // negative.
    engine::Time().ShiftWallClock(std::chrono::seconds(-3600));
    EXPECT_TRUE(limiter.isMuted());
}
