#pragma once
// A logic engine with its own offscreen window and renderer, and helpers that
// build the small scenes the rendering tests look at.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace engine::test {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = 1.f / 60.f;
        engine_ = std::make_unique<Engine>(options);
        DisplayOptions d;
        d.visible = false;
        display_ = std::make_unique<Display>(d);
        renderer_ = std::make_unique<Renderer>();
        // Every render test also checks that GL never reported misuse.
        glErrors_ = Log::OnMessage().Add([this](const LogEntry& e) {
            if (e.level == LogLevel::Error && e.message.starts_with("GL error")) ADD_FAILURE() << e.message;
        });
    }
    void TearDown() override {
        Log::OnMessage().Remove(glErrors_);
        engine_.reset();  // scenes go while GL still lives
        renderer_.reset();
        display_.reset();
        // Global values a test set would otherwise reach the next test's materials.
        Renderer::ClearGlobals();
    }

    static std::shared_ptr<Material> Lit(Color c) {
        auto m = std::make_shared<Material>("Lit");
        m->SetColor("_BaseColor", c);
        return m;
    }
    static std::shared_ptr<Material> Unlit(Color c) {
        auto m = std::make_shared<Material>("Unlit");
        m->SetColor("_BaseColor", c);
        return m;
    }
    static MeshRenderer& Add(Node& n, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
        auto& r = n.AddComponent<MeshRenderer>();
        r.SetMesh(std::move(mesh));
        r.SetSharedMaterial(std::move(material));
        return r;
    }
    static Node& Object(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 at) {
        Node& n = CreateNode(name);
        n.transform().SetPosition(at);
        Add(n, std::move(mesh), std::move(material));
        return n;
    }
    // A camera at `at` looking at `target`, drawing into its own square target.
    static Camera& MakeCamera(glm::vec3 at, glm::vec3 target, int size = 128, Color background = {0, 0, 0, 1}) {
        Node& n = CreateNode("Camera");
        n.transform().SetPosition(at);
        n.transform().LookAt(target);
        auto& cam = n.AddComponent<Camera>();
        cam.backgroundColor = background;
        cam.SetTargetTexture(std::make_shared<RenderTarget>(size, size));
        return cam;
    }
    static Light& KeyLight(glm::vec3 euler, LightShadows shadows = LightShadows::Soft) {
        Node& n = CreateNode("Light");
        n.transform().SetEulerAngles(euler);
        auto& l = n.AddComponent<Light>();
        l.color = {1, 1, 1, 1};
        l.shadows = shadows;
        return l;
    }
    static Image Shot(Camera& cam) {
        cam.Render();
        return cam.targetTexture()->Read();
    }
    // RGBA at a pixel; -1s when the point is outside the picture.
    static glm::ivec4 Px(const Image& img, int x, int y) {
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) return glm::ivec4(-1);
        const std::uint8_t* p = img.At(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    static int Luma(const Image& img, int x, int y) {
        const glm::ivec4 p = Px(img, x, y);
        return (p.r * 3 + p.g * 6 + p.b) / 10;
    }

    Subscription glErrors_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine::test
