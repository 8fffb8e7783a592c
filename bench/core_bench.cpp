// The per-frame cost of the engine core: hook walks over many nodes, and
// the tweens and routines a busy screen keeps running.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"

namespace {

class Spinner : public engine::Cloneable<Spinner> {
  public:
    float angle = 0.f;
    void Update() override { angle += 1.f; }
    void LateUpdate() override { angle *= 0.5f; }
};

std::unique_ptr<engine::Engine> MakeEngine() {
    engine::EngineOptions o;
    o.video = false;
    o.audio = false;
    o.fixedStep = 1.f / 60.f;
    return std::make_unique<engine::Engine>(o);
}

// A cake-like tree: tiers of parts, each part with one component.
void BuildTree(int nodes) {
    engine::Node& root = engine::CreateNode("cake");
    engine::Node* tier = &root;
    for (int i = 0; i < nodes; ++i) {
        if (i % 50 == 0) tier = &root.AddChild("tier");
        tier->AddChild("part").AddComponent<Spinner>();
    }
}

void BM_FrameWith1000Nodes(benchmark::State& state) {
    auto engine = MakeEngine();
    BuildTree(static_cast<int>(state.range(0)));
    engine->RunFrame();
    for (auto _ : state) engine->RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWith1000Nodes)->Arg(1000);

void BM_TweensAndRoutines(benchmark::State& state) {
    auto engine = MakeEngine();
    engine::Node& n = engine::CreateNode("owner");
    Spinner& s = n.AddComponent<Spinner>();
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    for (float& v : values) s.Tweens().To(v, 1.f, 1e6f).Loops(-1);
    for (int i = 0; i < state.range(0); ++i)
        s.StartRoutine([]() -> engine::Routine {
            for (;;) co_await engine::NextFrame();
        }());
    for (auto _ : state) engine->RunFrame();
}
BENCHMARK(BM_TweensAndRoutines)->Arg(200);

void BM_InstantiateSubtree(benchmark::State& state) {
    auto engine = MakeEngine();
    BuildTree(static_cast<int>(state.range(0)));
    engine::Node& original = *engine::Scenes().activeScene()->roots().front();
    for (auto _ : state) {
        engine::Node& copy = engine::Instantiate(original);
        engine::DestroyImmediate(copy);
        engine->world().ReleaseBuried();
    }
}
BENCHMARK(BM_InstantiateSubtree)->Arg(200);

}  // namespace

