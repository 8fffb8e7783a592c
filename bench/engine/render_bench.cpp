// Frame cost of the renderer at the game's window size: cake parts of about
// 200 triangles each, lit and shadowed, with one shared material (instanced)
// or a material of their own each (as colored pieces have).

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"

namespace {

void RenderParts(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    using namespace engine;
    EngineOptions options;
    options.video = false;
    options.audio = false;
    options.fixedStep = 1.f / 60.f;
    auto engine = std::make_unique<Engine>(options);
    DisplayOptions d;
    d.visible = false;
    Display display(d);
    Renderer renderer;

    const int parts = static_cast<int>(state.range(0));
    const bool ownMaterials = state.range(1) != 0;
    auto mesh = Mesh::Sphere(0.05f, 14);
    auto shared = std::make_shared<Material>("Lit");
    Node& cake = CreateNode("Cake");
    Node& plate = CreateNode("Plate");
    auto& plateRenderer = plate.AddComponent<MeshRenderer>();
    plateRenderer.SetMesh(Mesh::Plane(3.f));
    plateRenderer.SetSharedMaterial(shared);
    for (int i = 0; i < parts; ++i) {
        Node& n = CreateNode("Part", &cake);
        n.transform().SetPosition({(i % 20) * 0.09f - 0.9f, 0.05f + (i / 400) * 0.09f, ((i / 20) % 20) * 0.09f - 0.9f});
        auto& r = n.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        r.SetSharedMaterial(shared);
        if (ownMaterials) r.material()->SetColor("_BaseColor", {0.5f + (i % 7) * 0.07f, 0.6f, 0.7f, 1.f});
    }
    Node& light = CreateNode("Light");
    light.transform().SetEulerAngles({50, -30, 0});
    light.AddComponent<Light>().shadows = state.range(2) ? LightShadows::Soft : LightShadows::None;
    Node& camNode = CreateNode("Camera");
    camNode.transform().SetPosition({0, 1.6f, -2.2f});
    camNode.transform().LookAt({0, 0, 0});
    camNode.AddComponent<Camera>();

    const bool turning = state.range(3) != 0;
    for (auto _ : state) {
        if (turning) cake.transform().Rotate({0, 1, 0});  // every shadow changes
        renderer.Render();
        benchmark::DoNotOptimize(renderer.screenTarget().Read(0, 0, 1, 1));  // waits for the GPU
    }
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    engine.reset();
}

// Arguments: parts, a material of their own each, soft shadows, the cake turning.
BENCHMARK(RenderParts)
    ->Args({300, 0, 0, 0})
    ->Args({300, 0, 1, 0})
    ->Args({300, 1, 1, 0})
    ->Args({300, 1, 1, 1})
    ->Args({1000, 0, 1, 0})
    ->Args({1000, 1, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
