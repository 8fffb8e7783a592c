#pragma once
// The engine the live-cake tests run in (fixed 1/60 s step), optionally with
// an offscreen window and renderer for the pictures, and helpers that build a
// tier of the test items into a live cake.

#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/render/display.h>
#include <engine/render/renderer.h>
#include <gtest/gtest.h>

#include <memory>

#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/item_template.h"
#include "cake/live/outline_look.h"
#include "cake_models.h"

namespace caketest {

class LiveCakeTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(false); }
    void TearDown() override {
        engine_.reset();
        renderer_.reset();
        display_.reset();
        OutlineLook::Reset();
        // A catalogue a test wrote by hand is no engine's: the next test starts without it.
        Datas::Forget();
    }
    void Start(bool video) {
        OutlineLook::Reset();
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = 1.f / 60.f;
        engine_ = std::make_unique<engine::Engine>(options);
        if (!video) return;
        engine::DisplayOptions d;
        d.visible = false;
        display_ = std::make_unique<engine::Display>(d);
        renderer_ = std::make_unique<engine::Renderer>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    // A cake of tiers described by (height, scale), with nothing to fetch.
    CakeModel& MakeCake(std::initializer_list<std::pair<float, float>> tiers, bool bw = true) {
        engine::Node& root = engine::CreateNode("Cake");
        auto& cake = root.AddComponent<CakeModel>();
        cake.cakeInfo = std::make_shared<CakeInfo>();
        cake.cakeInfo->layerInfos.clear();
        for (auto [height, scale] : tiers) {
            auto info = std::make_shared<LayerInfo>();
            info->height = height;
            info->scale = scale;
            cake.cakeInfo->layerInfos.push_back(info);
        }
        cake.plateParent = &engine::CreateNode("PlatePivot");
        cake.tableParent = &engine::CreateNode("TablePivot");
        cake.bwMode = bw;
        return cake;
    }

    // Puts a body made from `model` on a live tier, as the tier does when its bundle arrives.
    static CakeBase& PutBase(CakeLayer& layer, const std::shared_ptr<engine::ModelData>& model) {
        engine::Node& copy = ItemTemplate::Instantiate(model, layer.node());
        auto& base = copy.AddComponent<CakeBase>();
        base.SetOutlineEnabled(layer.bwMode);
        layer.cakeBase = &base;
        return base;
    }
    template <class Part>
    static Part& PutPart(engine::Node& parent, const std::shared_ptr<engine::ModelData>& model,
                         bool bw) {
        engine::Node& copy = ItemTemplate::Instantiate(model, parent);
        Part* found = copy.GetComponent<Part>();
        Part& part = found ? *found : copy.AddComponent<Part>();
        part.SetOutlineEnabled(bw);
        return part;
    }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Display> display_;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace caketest
