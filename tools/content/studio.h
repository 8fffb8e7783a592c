#pragma once
// Studio: the game's own renderer, offscreen, set up as a photographer's
// table for items and cakes - warm key light, soft fill, a cream sweep of
// background color - in the two looks the game shows: colored, and the
// coloring book's flat paper with ink outlines. It makes the thumbnails and
// level previews; it is not the live cake, only a faithful picture of one.
//
// Owns an engine, a hidden window and a renderer for its whole life; one
// per run of the tool, main thread only.

#include <glm/glm.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine {
class Engine;
class Display;
class Renderer;
class Node;
class Light;
class ModelData;
class CollisionMesh;
struct ModelMesh;
}  // namespace engine

namespace content {

enum class Look { Color, Outline };

// How far back a shot stands, as a multiple of the distance at which what it frames just fits.
inline constexpr float kFrameMargin = 1.1f;

class Studio {
  public:
    Studio();
    ~Studio();
    Studio(const Studio&) = delete;
    Studio& operator=(const Studio&) = delete;

    // Puts a copy of `model` on the table under `parent` (or at the root).
    engine::Node& Place(const engine::ModelData& model, engine::Node* parent, Look look);
    // A new empty node for assembling a cake.
    engine::Node& Group(const std::string& name, engine::Node* parent = nullptr);
    // Frames everything on the table from the front, a little above, and shoots it.
    engine::Image Shoot(int width, int height, float pitch, engine::Color background,
                        float margin = kFrameMargin, const glm::vec3* focus = nullptr,
                        float focusRadius = 0.f);
    // How much of each pixel of that shot the nodes `shown` cover, 0 to 255 in every channel,
    // the rest of the table hiding what it stands before.
    engine::Image Coverage(const std::vector<engine::Node*>& shown, int width, int height,
                           float pitch, float margin = kFrameMargin,
                           const glm::vec3* focus = nullptr, float focusRadius = 0.f);
    // Clears the table.
    void Clear();
    // Lights the table as the game's scene is lit under the color scheme `scheme` (an index of
    // `UIPalette`'s schemes) until told otherwise; the light scheme's at first.
    void LightAs(int scheme);

    // Which of `pieces` a player can see, and so tap, from the camera's
    // reach: each piece's renderers are painted one flat color of its own and
    // the cake is shot from all round, within the pitches `minPitch` to
    // `maxPitch`. True for every piece that shows in at least one shot over `minPixels` pixels or
    // more: a sliver of a pixel or two between other parts is seen, but no finger can tap it.
    // The pieces marked in `frontOnly` stand still while the camera turns the cake: they count
    // only in the shots from the front.
    std::vector<bool> Visible(const std::vector<engine::Node*>& pieces, const glm::vec3& focus,
                              float radius, float minPitch, float maxPitch, int minPixels = 1,
                              const std::vector<bool>& frontOnly = {});

  private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Display> display_;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::Node* table_ = nullptr;
    engine::Light* key_ = nullptr;
    // The triangles the colliders of each mesh placed so far test against, as the game's
    // instances share them.
    std::map<const engine::ModelMesh*, std::shared_ptr<const engine::CollisionMesh>>
        collisionMeshes_;
};

// Sets an item off the plain background of its picture: a soft shadow close
// round it and a deeper one below, as if it stood on the card, so that
// white and pale items read on a cream or a dark card alike. The background
// is the color of the picture's corner; the item's own pixels stay as shot.
// The picture is shot on `kPictureGround`, whose clear alpha tells the pixels
// the item covers whole from the paper, whatever their color.
// The alpha tells how much of the paper's light each pixel shows, in
// `kPaperSteps` steps below opaque: none on the item, part of it on the item's
// soft edge, the shaded paper's own on the paper. That share blends and
// shrinks with the picture, so the dark scheme can put its card's tone in the
// paper's place at any size without a trace of cream on the item's edge. The
// colors are the picture as shot, which the light scheme shows as they stand,
// opaque.
void Ground(engine::Image& image);

inline constexpr int kPaperSteps = 64;

// A shot that fills its whole frame (a backdrop's view, a tier's face under its garnish) set as
// a picture of its own on the paper, `side` pixels square: a tile with rounded corners in the
// middle and the paper round it, so that it lies on the card as an item does once `Ground` has
// given it its shadows. `shot` is square and smaller than `side`.
engine::Image Framed(const engine::Image& shot, int side);

// Makes the light of a framed picture's ground, where `cover` (the `Coverage` of the item in
// `shot`, the same size) leaves it bare, partly a share of the paper's: the pale face of a tier
// under a garnish takes in part the paper's place, so the dark scheme dims it towards its card,
// and the garnish keeps its own colors. `picture` is `Framed(shot, ...)` after `Ground`.
void GroundAsPaper(engine::Image& picture, const engine::Image& shot, const engine::Image& cover);

// The cream paper item pictures are shot on (the dark scheme's thumbnail material knows it too).
inline constexpr engine::Color kPicturePaper{0.99f, 0.97f, 0.93f, 1.f};
// The same paper, left clear for `Ground`.
inline constexpr engine::Color kPictureGround{kPicturePaper.x, kPicturePaper.y, kPicturePaper.z,
                                              0.f};

}  // namespace content
