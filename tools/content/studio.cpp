#include "content/studio.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "app/look/ui_palette.h"
#include "cake/live/ink_keys.h"
#include "cake/live/ink_pass.h"
#include "cake/live/scene_light.h"
#include "camera/cake_lighting.h"
#include "engine/assets/model_data.h"
#include "engine/assets/model_instantiator.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/color_space.h"
#include "engine/render/display.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"

namespace content {
namespace {

const engine::Color kPaper{1.f, 0.992f, 0.972f, 1.f};
const engine::Color kInk{0.24f, 0.17f, 0.17f, 1.f};
constexpr std::string_view kInkKey = "_InkKey";

// `look` decides what the vertex colors are for: the coloring book's seams between pieces and
// which piece each vertex belongs to; the colored look's materials carry the whole color.
std::shared_ptr<engine::Mesh> MakeMesh(const engine::ModelMesh& src, Look look) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(src.positions);
    if (src.normals.size() == src.positions.size()) mesh->SetNormals(src.normals);
    if (src.uvs.size() == src.positions.size()) mesh->SetUv(src.uvs);
    if (look == Look::Outline && src.colors.size() == src.positions.size())
        mesh->SetColors(std::vector<engine::Color>(src.colors.begin(), src.colors.end()));
    mesh->SetSubMeshCount(static_cast<int>(src.submeshes.size()));
    for (std::size_t s = 0; s < src.submeshes.size(); ++s)
        mesh->SetTriangles(src.submeshes[s].indices, static_cast<int>(s));
    if (src.normals.size() != src.positions.size()) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Every material below `n` keeps the light its colours paint.
void KeepOwnLight(engine::Node& n) {
    if (auto* r = n.GetComponent<engine::MeshRenderer>()) SceneLight::KeepOwnLight(*r);
    for (const auto& c : n.children()) KeepOwnLight(*c);
}

// Builds node `index` of `model` and what lies under it, each with the collider the game gives
// it, its mesh's triangles kept in `collisionMeshes`.
void BuildNode(
    const engine::ModelData& model, int index, engine::Node* parent, Look look,
    std::map<const engine::ModelMesh*, std::shared_ptr<const engine::CollisionMesh>>&
        collisionMeshes) {
    const engine::ModelNode& src = model.nodes[index];
    engine::Node& node = engine::CreateNode(src.name, parent);
    if (src.extras.isObject() && src.extras.Has("tag")) node.SetTag(src.extras["tag"].text());
    node.transform().SetLocalPosition(src.position);
    node.transform().SetLocalRotation(src.rotation);
    node.transform().SetLocalScale(src.scale);
    if (src.mesh >= 0) {
        const engine::ModelMesh& mesh = model.meshes[src.mesh];
        auto& renderer = node.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(MakeMesh(mesh, look));
        std::vector<std::shared_ptr<engine::Material>> materials;
        for (const auto& sub : mesh.submeshes) {
            if (look == Look::Outline) {
                // The coloring page's own look, so the picture's lines are the ones the player
                // will color between: found on the picture, where parts meet and surfaces fold,
                // one width wherever they lie.
                auto m = std::make_shared<engine::Material>("BW/Outline");
                m->SetColor("_BaseColor", kPaper);
                m->SetColor("_OutlineColorVertex", kInk);
                materials.push_back(std::move(m));
                continue;
            }
            auto m = std::make_shared<engine::Material>("Lit");
            const engine::ModelMaterial* src =
                sub.material >= 0 ? &model.materials[sub.material] : nullptr;
            const glm::vec4 c = src ? src->baseColor : glm::vec4(1.f);
            m->SetColor("_BaseColor", engine::LinearToSrgb(engine::Color(c.r, c.g, c.b, 1.f)));
            const float smooth = src ? 1.f - src->roughness : 0.4f;
            m->SetFloat("_Smoothness", 0.25f + 0.7f * smooth);
            m->SetFloat("_Specular", 0.08f + 0.5f * smooth * smooth);
            if (src && src->baseColorTexture >= 0)
                if (auto picture = model.LoadPicture(src->baseColorTexture))
                    m->SetTexture("_BaseMap", std::move(picture));
            materials.push_back(std::move(m));
        }
        renderer.SetSharedMaterials(std::move(materials));
    }
    if (src.extras.isObject() && src.extras.Has("collider")) {
        std::shared_ptr<const engine::CollisionMesh> triangles;
        if (src.mesh >= 0) {
            auto& kept = collisionMeshes[&model.meshes[src.mesh]];
            if (!kept) kept = engine::MakeCollisionMesh(model.meshes[src.mesh]);
            triangles = kept;
        }
        engine::AddCollider(node, src.extras["collider"], model, src.mesh, triangles);
    }
    for (int c : src.children) BuildNode(model, c, &node, look, collisionMeshes);
}

// Gives every renderer below `n` whose materials tell parts apart by their ink keys the run the
// game would give it, so that a picture shows every line between two parts that the player will
// see. Taken when a shot is made, once the table is laid out: a key is chosen by what stands near
// the part. A renderer keeps its run until it is cleared away.
void TakeInkKeys(engine::Node& n) {
    if (auto* r = n.GetComponent<engine::MeshRenderer>())
        for (const auto& m : r->sharedMaterials())
            if (m && m->HasProperty(kInkKey)) m->SetVector(kInkKey, InkKeys::Take(*r));
    for (const auto& c : n.children()) TakeInkKeys(*c);
}

void Extend(const engine::Node& n, glm::vec3& lo, glm::vec3& hi, bool& any) {
    if (const auto* r = n.GetComponent<engine::MeshRenderer>()) {
        const engine::Bounds b = r->bounds();
        lo = any ? glm::min(lo, b.min()) : b.min();
        hi = any ? glm::max(hi, b.max()) : b.max();
        any = true;
    }
    for (const auto& c : n.children()) Extend(*c, lo, hi, any);
}

}  // namespace

Studio::Studio() {
    engine::EngineOptions options;
    options.video = false;
    options.audio = false;
    options.fixedStep = 1.f / 60.f;
    engine_ = std::make_unique<engine::Engine>(options);
    engine::DisplayOptions d;
    d.visible = false;
    display_ = std::make_unique<engine::Display>(d);
    renderer_ = std::make_unique<engine::Renderer>();
    InkPass::On(*renderer_).SetColor(kInk);
    // The game's own cake light, so a picture shows the cake as the player will see it.
    key_ = &CakeLighting::AddKeyLight(engine::CreateNode("Key"));
    LightAs(UIPalette::kLight);
    table_ = &engine::CreateNode("Table");
}

void Studio::LightAs(int scheme) {
    CakeLighting::LightAs(*key_, [scheme](const std::string& key) {
        return UIPalette::GetColor(key, scheme);
    });
}

Studio::~Studio() {
    engine_.reset();  // scenes go while GL still lives
    renderer_.reset();
    display_.reset();
}

engine::Node& Studio::Place(const engine::ModelData& model, engine::Node* parent, Look look) {
    engine::Node* at = parent ? parent : table_;
    for (int r : model.roots) {
        BuildNode(model, r, at, look, collisionMeshes_);
        // A scene that casts a light of its own casts it on what the studio shoots with it, as
        // the live scene does.
        if (look != Look::Color) continue;
        if (const auto light = SceneLight::FromExtras(model.nodes[r].extras)) {
            light->Apply();
            if (!light->onBackdrop) KeepOwnLight(*at->children().back());
        }
    }
    return *at->children().back();
}

engine::Node& Studio::Group(const std::string& name, engine::Node* parent) {
    return engine::CreateNode(name, parent ? parent : table_);
}

engine::Image Studio::Shoot(int width, int height, float pitch, engine::Color background,
                            float margin, const glm::vec3* focus, float focusRadius) {
    glm::vec3 lo(0.f), hi(0.f);
    bool any = false;
    Extend(*table_, lo, hi, any);
    glm::vec3 centre = focus ? *focus : (lo + hi) * 0.5f;
    float radius = focus ? focusRadius : std::max(0.01f, glm::length(hi - lo) * 0.5f);
    engine::Node& rig = engine::CreateNode("Camera");
    auto& camera = rig.AddComponent<engine::Camera>();
    camera.fieldOfView = 30.f;
    camera.backgroundColor = background;
    // Stored pictures are multisampled: their edges and ink lines are smooth at any size.
    camera.SetTargetTexture(std::make_shared<engine::RenderTarget>(
        width, height, true, engine::TextureFilter::Bilinear, 4));
    const float aspect = float(width) / float(height);
    const float half = glm::radians(camera.fieldOfView * 0.5f);
    const float fit = std::min(std::tan(half), std::tan(half) * aspect);
    const float distance = radius * margin / fit;
    camera.nearClipPlane = std::max(0.005f, distance * 0.05f);
    camera.farClipPlane = distance * 40.f + 20.f;
    const float p = glm::radians(pitch);
    rig.transform().SetPosition(centre + glm::vec3(0.f, std::sin(p), -std::cos(p)) * distance);
    rig.transform().LookAt(centre);
    TakeInkKeys(*table_);
    camera.Render();
    engine::Image image = camera.targetTexture()->Read();
    engine::DestroyImmediate(rig);
    return image;
}

namespace {

// Paints every renderer on the table one flat color for a shot: the color of the first of
// `pieces` it lies under (the piece's index to `colorOf`), black for the rest, then puts the
// materials back when it goes.
class FlatPaint {
  public:
    FlatPaint(engine::Node& table, const std::vector<engine::Node*>& pieces,
              const std::function<engine::Color(int)>& colorOf) {
        std::map<const engine::Node*, int> owner;
        for (std::size_t i = 0; i < pieces.size(); ++i) owner[pieces[i]] = static_cast<int>(i);
        const auto black = std::make_shared<engine::Material>("Unlit");
        black->SetColor("_BaseColor", {0, 0, 0, 1});
        std::function<void(engine::Node&)> paint = [&](engine::Node& n) {
            if (auto* r = n.GetComponent<engine::MeshRenderer>()) {
                int id = -1;
                for (const engine::Node* up = &n; up && id < 0; up = up->parent())
                    if (auto it = owner.find(up); it != owner.end()) id = it->second;
                saved_.emplace_back(r, r->sharedMaterials());
                std::shared_ptr<engine::Material> m = black;
                if (id >= 0) {
                    m = std::make_shared<engine::Material>("Unlit");
                    m->SetColor("_BaseColor", colorOf(id));
                }
                r->SetSharedMaterials(
                    std::vector<std::shared_ptr<engine::Material>>(r->sharedMaterials().size(), m));
            }
            for (const auto& c : n.children()) paint(*c);
        };
        paint(table);
    }
    ~FlatPaint() {
        for (auto& [r, materials] : saved_) r->SetSharedMaterials(std::move(materials));
    }
    FlatPaint(const FlatPaint&) = delete;
    FlatPaint& operator=(const FlatPaint&) = delete;

  private:
    std::vector<std::pair<engine::MeshRenderer*, std::vector<std::shared_ptr<engine::Material>>>>
        saved_;
};

}  // namespace

engine::Image Studio::Coverage(const std::vector<engine::Node*>& shown, int width, int height,
                               float pitch, float margin, const glm::vec3* focus,
                               float focusRadius) {
    const FlatPaint paint(*table_, shown, [](int) { return engine::Color(1.f); });
    return Shoot(width, height, pitch, {0, 0, 0, 1}, margin, focus, focusRadius);
}

std::vector<bool> Studio::Visible(const std::vector<engine::Node*>& pieces, const glm::vec3& focus,
                                  float radius, float minPitch, float maxPitch, int minPixels,
                                  const std::vector<bool>& frontOnly) {
    // Sixteen steps a channel, read back at the middle of a step: color conversion moves a value by
    // one or two.
    auto colorOf = [](int id) {
        auto step = [](int v) { return (float(v & 15) * 16.f + 8.f) / 255.f; };
        return engine::Color{step(id), step(id >> 4), step(id >> 8), 1.f};
    };
    // Every renderer of a piece, down to the next piece below it, in the piece's own color.
    const FlatPaint paint(*table_, pieces, colorOf);
    std::vector<bool> seen(pieces.size(), false);
    const int kYaws = 8, kPitches = 3;
    for (int p = 0; p < kPitches; ++p)
        for (int y = 0; y < kYaws; ++y) {
            engine::Node& rig = engine::CreateNode("Probe");
            auto& camera = rig.AddComponent<engine::Camera>();
            camera.fieldOfView = 30.f;
            camera.backgroundColor = {0, 0, 0, 1};
            camera.SetTargetTexture(std::make_shared<engine::RenderTarget>(270, 480));
            const float half = glm::radians(camera.fieldOfView * 0.5f) * 0.5625f;
            const float distance = radius / std::tan(half);
            camera.nearClipPlane = std::max(0.005f, distance * 0.05f);
            camera.farClipPlane = distance * 40.f + 20.f;
            const float pitch =
                glm::radians(minPitch + (maxPitch - minPitch) * float(p) / float(kPitches - 1));
            const float yaw = glm::radians(360.f * float(y) / float(kYaws));
            const glm::vec3 dir(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                                -std::cos(yaw) * std::cos(pitch));
            rig.transform().SetPosition(focus + dir * distance);
            rig.transform().LookAt(focus);
            camera.Render();
            const engine::Image shot = camera.targetTexture()->Read();
            engine::DestroyImmediate(rig);
            std::vector<int> shown(pieces.size(), 0);
            for (std::size_t i = 0; i + 3 < shot.pixels.size(); i += 4) {
                const std::uint8_t* px = &shot.pixels[i];
                if (px[0] < 4 && px[1] < 4 && px[2] < 4) continue;  // the black of everything else
                const int id = (px[0] >> 4) | ((px[1] >> 4) << 4) | ((px[2] >> 4) << 8);
                if (id >= static_cast<int>(shown.size())) continue;
                const bool front = y == 0;
                if (!front && id < static_cast<int>(frontOnly.size()) && frontOnly[id]) continue;
                if (++shown[id] >= minPixels) seen[id] = true;
            }
        }
    return seen;
}

void Studio::Clear() {
    while (!table_->children().empty()) engine::DestroyImmediate(*table_->children().back());
    SceneLight::Clear();
}

namespace {

// A box blur of `field` (width x height), `radius` pixels each way, run three times: close to a
// Gaussian.
std::vector<float> Blur(std::vector<float> field, int width, int height, int radius) {
    std::vector<float> tmp(field.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                float sum = 0.f;
                for (int d = -radius; d <= radius; ++d)
                    sum += field[static_cast<std::size_t>(y) * width +
                                 std::clamp(x + d, 0, width - 1)];
                tmp[static_cast<std::size_t>(y) * width + x] = sum / float(2 * radius + 1);
            }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                float sum = 0.f;
                for (int d = -radius; d <= radius; ++d)
                    sum +=
                        tmp[static_cast<std::size_t>(std::clamp(y + d, 0, height - 1)) * width + x];
                field[static_cast<std::size_t>(y) * width + x] = sum / float(2 * radius + 1);
            }
    }
    return field;
}

}  // namespace

engine::Image Framed(const engine::Image& shot, int side) {
    engine::Image out;
    out.width = out.height = side;
    out.pixels.resize(static_cast<std::size_t>(side) * side * 4);
    const std::uint8_t paper[4] = {static_cast<std::uint8_t>(std::lround(kPictureGround.x * 255.f)),
                                   static_cast<std::uint8_t>(std::lround(kPictureGround.y * 255.f)),
                                   static_cast<std::uint8_t>(std::lround(kPictureGround.z * 255.f)),
                                   0};
    const int tile = std::min({shot.width, shot.height, side});
    const int at = (side - tile) / 2;
    // As round as the strip's own picture corners, for the tile's size.
    const float radius = float(tile) * 0.14f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &out.pixels[(static_cast<std::size_t>(y) * side + x) * 4];
            const int tx = x - at, ty = y - at;
            float cover = 0.f;
            if (tx >= 0 && ty >= 0 && tx < tile && ty < tile) {
                // The distance past the nearest corner's circle, at the texel's middle: its edge
                // texels take their share of the tile.
                const float cx = std::clamp(float(tx) + 0.5f, radius, float(tile) - radius);
                const float cy = std::clamp(float(ty) + 0.5f, radius, float(tile) - radius);
                const float d = std::hypot(float(tx) + 0.5f - cx, float(ty) + 0.5f - cy);
                cover = std::clamp(radius - d + 0.5f, 0.f, 1.f);
            }
            if (cover <= 0.f) {
                std::copy(paper, paper + 4, p);
                continue;
            }
            const std::uint8_t* s = shot.At(tx, ty);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(
                    std::lround(float(paper[c]) + (float(s[c]) - float(paper[c])) * cover));
            p[3] = static_cast<std::uint8_t>(std::lround(255.f * cover));
        }
    return out;
}

void GroundAsPaper(engine::Image& picture, const engine::Image& shot, const engine::Image& cover) {
    const int at = (picture.width - shot.width) / 2;
    const float paper[3] = {kPicturePaper.x, kPicturePaper.y, kPicturePaper.z};
    // A dark garnish is shot on a white tier to stand out: the face keeps half its own light, so
    // that on the dark card it stays a mid tone the garnish shows against.
    constexpr float kMostShare = 0.5f;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            std::uint8_t* p =
                &picture.pixels[(static_cast<std::size_t>(y + at) * picture.width + x + at) * 4];
            const std::uint8_t* s = shot.At(x, y);
            // As much of the paper's light as every channel holds: a white face nearly all of it,
            // a chocolate one little.
            float light = 1.f;
            for (int c = 0; c < 3; ++c) light = std::min(light, float(s[c]) / 255.f / paper[c]);
            light = std::clamp(light, 0.f, 1.f) * kMostShare;
            const float bare = 1.f - float(cover.At(x, y)[0]) / 255.f;
            const float share = float(255 - p[3]) / float(kPaperSteps);
            const float ground = std::min(1.f, share + (1.f - share) * light * bare);
            p[3] = static_cast<std::uint8_t>(255 - std::lround(float(kPaperSteps) * ground));
        }
}

void Ground(engine::Image& image) {
    if (image.empty()) return;
    const int w = image.width, h = image.height;
    // Sizes for a picture 256 pixels high; others scale with it.
    const float unit = float(h) / 256.f;
    const int haloRadius = std::max(1, int(std::lround(3.f * unit)));
    const int dropRadius = std::max(1, int(std::lround(7.f * unit)));
    const int dropShift = std::max(1, int(std::lround(7.f * unit)));
    constexpr float kHalo = 0.16f, kDrop = 0.22f;
    constexpr int kSameAsBackground = 10;  // summed channel difference
    const std::uint8_t* bg = image.At(0, 0);
    const int b0 = bg[0], b1 = bg[1], b2 = bg[2];
    std::vector<float> item(static_cast<std::size_t>(w) * h, 0.f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = image.At(x, y);
            // A pixel the item covers whole is the item, however close its shade comes to the
            // paper's: a pale item lit to the paper's own cream is no hole to shade.
            const bool covered = p[3] == 255;
            item[static_cast<std::size_t>(y) * w + x] =
                covered || std::abs(p[0] - b0) + std::abs(p[1] - b1) + std::abs(p[2] - b2) >
                               kSameAsBackground
                    ? 1.f
                    : 0.f;
        }
    // Nor is a hairline of paper between two of the item's own pixels, where the card shows
    // through a seam between its pieces: it takes the item's light, not a shadow.
    const std::vector<float> shot = item;
    auto isItem = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h &&
               shot[static_cast<std::size_t>(y) * w + x] > 0.f;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((isItem(x - 1, y) && isItem(x + 1, y)) || (isItem(x, y - 1) && isItem(x, y + 1)))
                item[static_cast<std::size_t>(y) * w + x] = 1.f;
    const std::vector<float> halo = Blur(item, w, h, haloRadius);
    // Rows run bottom first: the shadow below takes its shape from the rows above it.
    std::vector<float> lifted(item.size(), 0.f);
    for (int y = 0; y + dropShift < h; ++y)
        for (int x = 0; x < w; ++x)
            lifted[static_cast<std::size_t>(y) * w + x] =
                item[static_cast<std::size_t>(y + dropShift) * w + x];
    const std::vector<float> drop = Blur(std::move(lifted), w, h, dropRadius);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            std::uint8_t* p = &image.pixels[i * 4];
            float shade = 1.f;
            if (item[i] <= 0.f) {
                shade = 1.f - std::min(0.45f, kHalo * halo[i] + kDrop * drop[i]);
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<std::uint8_t>(std::lround(float(p[c]) * shade));
            }
            // The paper's light in the pixel: none where the item covers it whole, part of it on
            // the item's soft edge, the shaded paper's own beside it.
            const float paper = shade * (1.f - float(p[3]) / 255.f);
            p[3] = static_cast<std::uint8_t>(255 - std::lround(float(kPaperSteps) * paper));
        }
}

}  // namespace content
