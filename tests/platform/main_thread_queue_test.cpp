/*
 * Pins down the order, thread and error rules of MainThreadQueue. Post only stores work and Drain
 * runs it on the calling thread, so the tests compare side effects after each drain. They need no
 * data folder and use plain TEST with a queue of their own.
 */
#include "platform/main_thread_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

using platform::MainThreadQueue;

TEST(MainThreadQueue, WorkPostedDuringADrainWaitsForTheNextOne) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.Post([&] {
        ran.push_back("first");
        // Posted while the first drain is running, so it waits for the second. If it ran in the
        // same drain, work that posts itself again would never let Drain return.
        queue.Post([&] { ran.push_back("chained"); });
    });
    queue.Post([&] { ran.push_back("second"); });
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    queue.Drain();
    EXPECT_EQ(ran.back(), "chained");
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(MainThreadQueue, AThrowingAnswerIsLoggedAndTheOthersStillRun) {
    MainThreadQueue queue;
    std::vector<std::string> logged;
    // The log outlives the test: the listener goes with it.
    struct Listener {
        // The callback writes to the local vector logged. Listener is declared after that vector
        // and so is destroyed first, which removes the callback while the vector still exists.
        engine::Subscription sub;
        ~Listener() { engine::Log::OnMessage().Remove(sub); }
    } listener{engine::Log::OnMessage().Add([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Exception) logged.push_back(e.message);
    })};
    bool after = false;
    queue.Post([] { throw std::runtime_error("boom"); });
    queue.Post([&] { after = true; });
    queue.Drain();
    EXPECT_TRUE(after);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
}

TEST(MainThreadQueue, AnswersFromOtherThreadsArriveOnTheDrainingThread) {
    MainThreadQueue queue;
    const auto main = std::this_thread::get_id();
    int count = 0;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            for (int j = 0; j < 100; ++j)
                queue.Post([&] {
                    // The counter is a plain int because it changes only on the draining thread;
                    // the workers do no more than post.
                    EXPECT_EQ(std::this_thread::get_id(), main);
                    ++count;
                });
        });
    // Joining first puts all 4 x 100 = 400 items in the queue, so a single drain has to run every
    // one.
    for (auto& w : workers) w.join();
    queue.Drain();
    EXPECT_EQ(count, 400);
}

TEST(MainThreadQueue, WorkOfAnOwnerThatIsGoneIsDropped) {
    MainThreadQueue queue;
    auto owner = std::make_shared<int>(0);
    std::vector<int> ran;
    queue.Post(owner, [&] { ran.push_back(1); });
    queue.Post(owner, [&] { ran.push_back(2); });
    queue.Drain();
    queue.Post(owner, [&] { ran.push_back(3); });
    // The third item is already queued when the last owner goes. It can be dropped only if the
    // queue itself does not keep the owner alive and checks for it when draining.
    owner.reset();
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}
