// The per-frame cost of the UI: the layout step and the gathering of quads
// over a lobby-sized list of cards, each with a rounded, shadowed image and
// two labels.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

struct CountingSink : engine::UiQuadSink {
    std::size_t quads = 0;
    void Quad(const engine::UiTextureRef&, const engine::UiVertex (&)[4]) override { ++quads; }
};

struct Lobby {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::UiSystem> ui;
    std::vector<engine::Graphic*> graphics;

    explicit Lobby(int cards) {
        engine::EngineOptions o;
        o.video = false;
        o.audio = false;
        o.fixedStep = 1.f / 60.f;
        engine = std::make_unique<engine::Engine>(o);
        ui = std::make_unique<engine::UiSystem>();
        ui->SetScreenSize({1080, 1920});
        engine::Node& root = engine::CreateNode("Canvas");
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        engine::Node& content = root.AddChild("content");
        auto& crt = content.AddComponent<engine::RectTransform>();
        crt.SetAnchors({0, 1}, {1, 1});
        crt.SetPivot({0.5f, 1});
        auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
        column.spacing = 40;
        column.childForceExpandHeight = false;
        content.AddComponent<engine::ContentSizeFitter>().verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < cards; ++i) {
            engine::Node& card = content.AddChild("card");
            card.AddComponent<engine::RectTransform>();
            auto& img = card.AddComponent<engine::UiImage>();
            img.cornerRadius = 48;
            img.shadow.color = {0, 0, 0, 0.2f};
            img.shadow.blur = 20;
            card.AddComponent<engine::LayoutElement>().SetPreferredHeight(300);
            graphics.push_back(&img);
            for (const char* line :
                 {"Шоколадный торт", "Episode 2 · ten levels of dark chocolate and cherries"}) {
                engine::Node& label = card.AddChild("label");
                label.AddComponent<engine::RectTransform>().StretchToParent({60, 40}, {60, 40});
                auto& t = label.AddComponent<engine::Text>();
                t.SetText(line);
                graphics.push_back(&t);
            }
        }
        ui->Layout();
    }
};

void BM_UiLayoutStep(benchmark::State& state) {
    Lobby lobby(static_cast<int>(state.range(0)));
    for (auto _ : state) lobby.ui->Layout();
}
BENCHMARK(BM_UiLayoutStep)->Arg(60)->Arg(300);

void BM_UiGatherQuads(benchmark::State& state) {
    Lobby lobby(static_cast<int>(state.range(0)));
    engine::UiDrawContext ctx;
    ctx.atlas = &lobby.ui->atlas();
    CountingSink sink;
    for (auto _ : state) {
        for (engine::Graphic* g : lobby.graphics) {
            ctx.toWorld = g->node().transform().localToWorld();
            g->Populate(sink, ctx);
        }
    }
    benchmark::DoNotOptimize(sink.quads);
}
BENCHMARK(BM_UiGatherQuads)->Arg(60)->Arg(300);

}  // namespace
