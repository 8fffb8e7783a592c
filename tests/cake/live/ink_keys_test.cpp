// The keys the ink tells the parts apart by: parts that touch never share one, and parts keep
// theirs however the cake turns.

#include "cake/live/ink_keys.h"

#include <engine/render/mesh.h>
#include <engine/render/mesh_renderer.h>

#include <set>

#include "live_fixture.h"

using namespace engine;

namespace caketest {
namespace {

// A cube `size` metres across of `submeshes` submeshes, its vertices marking pieces 0 to
// `pieces` - 1 in their colors' alpha (255 less the piece).
std::shared_ptr<Mesh> Block(float size, int submeshes, int pieces) {
    auto mesh = Mesh::Cube(size);
    std::vector<Color> colors(mesh->vertexCount(), Color(1.f, 1.f, 1.f, 1.f));
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i].a = static_cast<float>(255 - static_cast<int>(i) % pieces) / 255.f;
    mesh->SetColors(std::move(colors));
    const std::vector<std::uint32_t> all = mesh->triangles(0);
    mesh->SetSubMeshCount(submeshes);
    for (int s = 0; s < submeshes; ++s) mesh->SetTriangles(all, s);
    return mesh;
}

// The keys a value of "_InkKey" stands for, for a mesh of `submeshes` submeshes, as the outline
// shader counts them.
std::set<int> Keys(glm::vec4 value, int submeshes) {
    std::set<int> keys;
    const int first = static_cast<int>(value.x) - 1, perSubmesh = static_cast<int>(value.y);
    for (int k = 0; k < perSubmesh * submeshes; ++k) keys.insert((first + k) % InkKeys::kCount);
    return keys;
}

bool Share(const std::set<int>& a, const std::set<int>& b) {
    for (int k : a)
        if (b.contains(k)) return true;
    return false;
}

class InkKeysTest : public LiveCakeTest {
  protected:
    MeshRenderer& Put(Node& parent, const std::shared_ptr<Mesh>& mesh, glm::vec3 at) {
        Node& n = CreateNode("Part", &parent);
        n.transform().SetLocalPosition(at);
        auto& r = n.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        return r;
    }
};

TEST_F(InkKeysTest, PartsThatTouchNeverShareAKeyThoughTheCakeNeedsFarMoreThanThereAre) {
    // A tray of 20 x 20 blocks side by side, each touching its eight neighbours, of two submeshes
    // of three pieces: 2,400 keys wanted, against 256.
    constexpr int kSide = 20, kSubmeshes = 2, kPieces = 3;
    constexpr float kSize = 0.01f;
    const auto mesh = Block(kSize, kSubmeshes, kPieces);
    Node& cake = CreateNode("Cake");
    std::vector<std::set<int>> keys;
    for (int i = 0; i < kSide * kSide; ++i) {
        MeshRenderer& r =
            Put(cake, mesh, {float(i % kSide) * kSize, 0.f, float(i / kSide) * kSize});
        const glm::vec4 value = InkKeys::Take(r);
        EXPECT_EQ(value.y, float(kPieces)) << "a key for each piece of a submesh";
        keys.push_back(Keys(value, kSubmeshes));
        ASSERT_EQ(keys.back().size(), std::size_t{kSubmeshes * kPieces})
            << "the part's own keys differ";
    }
    int touching = 0;
    for (int a = 0; a < kSide * kSide; ++a)
        for (int b = a + 1; b < kSide * kSide; ++b) {
            if (std::abs(a % kSide - b % kSide) > 1 || std::abs(a / kSide - b / kSide) > 1)
                continue;
            ++touching;
            EXPECT_FALSE(Share(keys[a], keys[b])) << "blocks " << a << " and " << b << " touch";
        }
    EXPECT_EQ(touching, 2 * kSide * (kSide - 1) + 2 * (kSide - 1) * (kSide - 1));
}

TEST_F(InkKeysTest, WhileKeysLastEveryPartHasItsOwnAndKeepsThemAsTheCakeTurns) {
    // Fifty blocks far apart, of two keys and of four: 150 keys, each part's its own, since parts
    // that do not touch still pass in front of each other on the screen.
    const auto small = Block(0.01f, 1, 2), large = Block(0.02f, 2, 2);
    Node& cake = CreateNode("Cake");
    std::vector<MeshRenderer*> parts;
    std::vector<glm::vec4> values;
    std::set<int> taken;
    for (int i = 0; i < 50; ++i) {
        const bool isLarge = i % 2 == 1;
        MeshRenderer& r = Put(cake, isLarge ? large : small, {0.3f * float(i), 0.f, 0.f});
        values.push_back(InkKeys::Take(r));
        parts.push_back(&r);
        for (int k : Keys(values.back(), isLarge ? 2 : 1))
            EXPECT_TRUE(taken.insert(k).second) << "part " << i << " shares key " << k;
    }
    cake.transform().SetEulerAngles({20.f, 135.f, 0.f});
    cake.transform().SetPosition({0.5f, 0.1f, -0.2f});
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(InkKeys::Take(*parts[i]), values[i]) << "part " << i << " keeps its keys";
}

TEST_F(InkKeysTest, ADestroyedPartsKeysGoToTheNextPart) {
    // A row of 256 blocks of one key each holds every key: when the first goes, a new block in
    // its place takes the one key left.
    const auto mesh = Block(0.01f, 1, 1);
    Node& cake = CreateNode("Cake");
    MeshRenderer& first = Put(cake, mesh, {0.f, 0.f, 0.f});
    const glm::vec4 gone = InkKeys::Take(first);
    for (int i = 1; i < 256; ++i) InkKeys::Take(Put(cake, mesh, {0.f, 0.f, 0.01f * float(i)}));
    DestroyImmediate(first.node());
    MeshRenderer& next = Put(cake, mesh, {0.f, 0.f, 0.f});
    EXPECT_EQ(InkKeys::Take(next), gone);
}

}  // namespace
}  // namespace caketest
