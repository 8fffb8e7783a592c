// What the driver holds of a long pass once it is drawn: a software rasteriser keeps a pass
// binned, a few hundred bytes a triangle, until it takes that pass's slot again.

#include <malloc.h>

#include "engine/render/gl.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

using PassMemory = RenderTest;

double HeapMb() {
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024. * 1024.);
}

// A square of `cells` x `cells` quads facing the camera, two triangles each.
std::shared_ptr<Mesh> Grid(int cells) {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> triangles;
    for (int y = 0; y <= cells; ++y)
        for (int x = 0; x <= cells; ++x)
            positions.push_back({float(x) / cells - 0.5f, float(y) / cells - 0.5f, 0.f});
    const auto at = [&](int x, int y) { return static_cast<std::uint32_t>(y * (cells + 1) + x); };
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x)
            triangles.insert(triangles.end(), {at(x, y), at(x, y + 1), at(x + 1, y), at(x + 1, y),
                                               at(x, y + 1), at(x + 1, y + 1)});
    auto mesh = std::make_shared<Mesh>();
    mesh->SetGeometry(std::move(positions), {}, {}, {}, std::move(triangles));
    return mesh;
}

TEST_F(PassMemory, ALongPassIsHeldInPartsAndDrawsTheSame) {
    Camera& cam = MakeCamera({0, 0, -1.2f}, {0, 0, 0}, 256);
    const auto material = Unlit({0.8f, 0.3f, 0.2f, 1.f});
    Node& small = Object("Small", Grid(4), material, {0, 0, 0});
    const Image few = Shot(cam);  // the program built, the slots in use

    small.SetActive(false);
    // 25 meshes (so 25 draws) of 3,872 triangles each, one over another.
    for (int i = 0; i < 25; ++i) Object("Large", Grid(44), material, {0, 0, 0});
    const double before = HeapMb();
    const Image many = Shot(cam);
    const double held = HeapMb() - before;
    // Binned whole, the pass stays held, some 30 MB; in parts, a few of them, with the meshes.
    EXPECT_LT(held, 20.) << "MB the driver still holds of the pass";
    EXPECT_EQ(many.pixels, few.pixels) << "the same square, drawn in more triangles";
}

// Each pass ended costs the frame a wait of its own: one as long as the largest cake's shadow
// map, its colored parts or its paper (some 23,000 triangles) is drawn as one, and one twice as
// long is not.
TEST_F(PassMemory, APassAsLongAsTheLargestCakesIsDrawnWhole) {
    Camera& cam = MakeCamera({0, 0, -1.2f}, {0, 0, 0}, 256);
    const auto material = Unlit({0.8f, 0.3f, 0.2f, 1.f});
    Object("Large", Grid(44), material, {0, 0, 0});
    const auto passesOf = [&] {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);  // the window's, as at a frame's end: a pass begins
        const std::uint64_t before = gl::PassesEnded();
        Shot(cam);
        return gl::PassesEnded() - before;
    };
    const std::uint64_t one = passesOf();
    // 6 meshes of 3,872 triangles: 23,232.
    for (int i = 0; i < 5; ++i) Object("Large", Grid(44), material, {0, 0, 0});
    EXPECT_EQ(passesOf(), one) << "23,232 triangles";
    for (int i = 0; i < 6; ++i) Object("Large", Grid(44), material, {0, 0, 0});
    EXPECT_GT(passesOf(), one) << "46,464 triangles";
}

}  // namespace
}  // namespace engine::test
