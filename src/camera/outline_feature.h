#pragma once
// OutlineFeature: the glow around hinted cake parts. Its three passes run
// inside a camera's frame: MyRenderObjectsPass draws the objects of chosen
// layers (the "Outline" layer: hinted parts and the designer's selection)
// with a replacement material into a target sharing the camera's depth, so
// parts behind others stay hidden; BlurPass spreads that picture through two
// pooled targets at a reduced size; OutlinePass composes the ring over the
// picture with the outline material, which reads both textures by the names
// the settings give. Add it to the Renderer; it owns its materials.

#include <memory>
#include <string>

#include "engine/render/render_pass.h"

namespace engine {
class Material;
}

class MyRenderObjectsPass {
  public:
    MyRenderObjectsPass(std::string destination, unsigned layerMask,
                        std::shared_ptr<engine::Material> overrideMaterial)
        : destination_(std::move(destination)),
          layerMask_(layerMask),
          overrideMaterial_(std::move(overrideMaterial)) {}
    // Draws into a pooled target of the camera's size and depth; returns it.
    std::shared_ptr<engine::RenderTarget> Execute(engine::RenderPassContext& context) const;
    // Whether the camera sees anything on its layers.
    bool HasWork(const engine::RenderPassContext& context) const;

  private:
    std::string destination_;
    unsigned layerMask_;
    std::shared_ptr<engine::Material> overrideMaterial_;
};

class BlurPass {
  public:
    BlurPass(std::string destination, std::shared_ptr<engine::Material> blurMaterial,
             int downSample, int passesCount)
        : destination_(std::move(destination)),
          blurMaterial_(std::move(blurMaterial)),
          downSample_(downSample),
          passesCount_(passesCount) {}
    // The size the blur works at: the camera's shifted right by DownSample, at least 1.
    static int Reduced(int size, int downSample);
    std::shared_ptr<engine::RenderTarget> Execute(engine::RenderPassContext& context,
                                                  const engine::RenderTarget& source) const;

  private:
    std::string destination_;
    std::shared_ptr<engine::Material> blurMaterial_;
    int downSample_;
    int passesCount_;
};

class OutlinePass {
  public:
    explicit OutlinePass(std::shared_ptr<engine::Material> material)
        : material_(std::move(material)) {}
    void Execute(engine::RenderPassContext& context) const;

  private:
    std::shared_ptr<engine::Material> material_;
};

class OutlineFeature : public engine::CustomPass {
  public:
    struct RenderSettings {
        std::shared_ptr<engine::Material> OverrideMaterial;
        unsigned LayerMask = 0;
    };
    struct BlurSettings {
        std::shared_ptr<engine::Material> BlurMaterial;
        int DownSample = 1;
        int PassesCount = 1;
    };

    engine::RenderPassEvent _renderPassEvent = engine::RenderPassEvent::AfterTransparents;
    std::shared_ptr<engine::Material> _outlineMaterial;
    std::string _renderTextureName = "_OutlineRenderTexture";
    std::string _bluredTextureName = "_OutlineBluredTexture";
    RenderSettings _renderSettings;
    BlurSettings _blurSettings;

    // The game's settings: the "Outline" layer, a flat white silhouette, the
    // tent blur and the raspberry ring.
    static std::shared_ptr<OutlineFeature> MakeDefault();

    // Makes the three passes from the settings; call again after changing them.
    void Create();
    engine::RenderPassEvent event() const override { return _renderPassEvent; }
    void Execute(engine::RenderPassContext& context) override;

  private:
    std::unique_ptr<MyRenderObjectsPass> _renderPass;
    std::unique_ptr<BlurPass> _blurPass;
    std::unique_ptr<OutlinePass> _outlinePass;
};
