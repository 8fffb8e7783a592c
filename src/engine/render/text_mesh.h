#pragma once
// TextMesh: a label in the 3D world (the numbers on cake parts, captions in
// authoring scenes). It lays its text out with the UI's shaper, builds a quad
// mesh of glyph pictures from a glyph atlas shared by every 3D label, and
// draws it through the MeshRenderer it keeps on its node with an unlit,
// transparent material. A label may sit inside its own part, so depth testing
// can be switched off. Glyphs are rasterised at a fixed pixel size per em,
// which keeps numbers crisp at the distances a phone camera shows them.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/text/text_layout.h"

namespace engine {

class Font;
class Material;
class Mesh;
class MeshRenderer;

class TextMesh : public Cloneable<TextMesh> {
public:
    static constexpr int kPixelsPerEm = 64;

    TextMesh();
    TextMesh(const TextMesh& other);

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // Height of one em in the node's local units.
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size);
    Color color() const { return color_; }
    void SetColor(Color color);
    TextAnchor anchor() const { return anchor_; }
    // Where the node's origin sits on the text's box.
    void SetAnchor(TextAnchor anchor);
    void SetBold(bool bold);
    void SetFont(std::shared_ptr<Font> font);
    bool depthTest() const { return depthTest_; }
    void SetDepthTest(bool on);
    // Queue of the label's material (transparent by default, after the cake).
    void SetRenderQueue(int queue);

    // The laid-out box in local units (after the last rebuild).
    Rect localRect() const { return rect_; }
    MeshRenderer* meshRenderer() const;
    const std::shared_ptr<Material>& material() const { return material_; }
    // Brings the mesh up to date now (it is also done before the label is drawn).
    void Rebuild();

    void Awake() override;
    void LateUpdate() override;

private:
    void MarkDirty() { dirty_ = true; }
    void ApplyMaterial();
    std::string text_;
    std::shared_ptr<Font> font_;
    float characterSize_ = 0.1f;
    Color color_{1.f};
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    bool bold_ = false;
    bool depthTest_ = true;
    int queue_ = 3100;
    bool dirty_ = true;
    std::uint64_t atlasEpoch_ = 0;
    Rect rect_;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
