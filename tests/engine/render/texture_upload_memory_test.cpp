// What a picture's upload allocates beside the pixels it already holds. Every allocation made
// through operator new in this program is counted while a measure is open; outside one the
// count costs a flag test.

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void Counted(void* p) {
    if (!p || !counting.load(std::memory_order_relaxed)) return;
    const long long now = liveBytes += static_cast<long long>(::malloc_usable_size(p));
    long long peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

void Uncounted(void* p) {
    if (p && counting.load(std::memory_order_relaxed))
        liveBytes -= static_cast<long long>(::malloc_usable_size(p));
}

// The most the heap held at once, beyond what it held when the measure began, while `work` ran.
template <typename F>
long long PeakAllocatedDuring(F&& work) {
    liveBytes = 0;
    peakBytes = 0;
    counting = true;
    work();
    counting = false;
    return peakBytes.load();
}

}  // namespace

// The replacements pair malloc with free themselves.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    Counted(p);
    return p;
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    void* p = std::malloc(size ? size : 1);
    Counted(p);
    return p;
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return ::operator new(size, t); }
void operator delete(void* p) noexcept {
    Uncounted(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }

namespace engine::test {
namespace {

using TextureUploadMemory = RenderTest;

TEST_F(TextureUploadMemory, MipmappedUploadMakesItsLevelsWithoutCopyingThePicture) {
    // The smaller levels are made from the kept pixels: beside them the upload holds at most two
    // neighbouring levels (a quarter and a sixteenth of the picture), never a second copy of it.
    constexpr int kSide = 512;
    constexpr long long kPictureBytes = static_cast<long long>(kSide) * kSide * 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPictureBytes));
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
    Texture texture(kSide, kSide, std::move(pixels));
    texture.SetFilter(TextureFilter::Trilinear);

    unsigned handle = 0;
    const long long peak = PeakAllocatedDuring([&] { handle = texture.glHandle(); });
    ASSERT_NE(handle, 0u);
    EXPECT_GE(peak, kPictureBytes / 4) << "the first smaller level is made here";
    EXPECT_LE(peak, kPictureBytes / 2) << "the upload copied the picture";
    EXPECT_EQ(texture.pixels().size(), static_cast<std::size_t>(kPictureBytes))
        << "the picture keeps its pixels";

    // A picture of one pixel has no smaller level to make.
    Texture dot(1, 1, {1, 2, 3, 4});
    dot.SetFilter(TextureFilter::Trilinear);
    EXPECT_NE(dot.glHandle(), 0u);
}

TEST_F(TextureUploadMemory, APictureFromPngHoldsItsPixelsOnlyWhileTheyGoUpAndDecodesThemWhenRead) {
    constexpr int kSide = 256;
    constexpr long long kPictureBytes = static_cast<long long>(kSide) * kSide * 4;
    Image picture{kSide, kSide, std::vector<std::uint8_t>(static_cast<std::size_t>(kPictureBytes))};
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<std::uint8_t>((i * 13) ^ (i >> 9));
    const std::vector<std::uint8_t> png = EncodePng(picture);
    // Its PNG bytes and the texture itself.
    const long long kept = static_cast<long long>(png.size()) + 4096;
    ASSERT_LT(kept, kPictureBytes / 2);
    for (const TextureFilter filter : {TextureFilter::Bilinear, TextureFilter::Trilinear}) {
        std::shared_ptr<Texture> texture;
        long long heldLoaded = 0, heldAfter = 0;
        PeakAllocatedDuring([&] {
            texture = Texture::FromPng(png);
            ASSERT_TRUE(texture);
            texture->SetFilter(filter);
            heldLoaded = liveBytes.load();
            ASSERT_NE(texture->glHandle(), 0u);
            heldAfter = liveBytes.load();
        });
        EXPECT_LE(heldLoaded, kept) << "the pixels were decoded before anything needed them";
        EXPECT_LE(heldAfter, kept) << "the decoded pixels stayed beside the GPU's copy";
        EXPECT_EQ(texture->pixels(), picture.pixels) << "read, they are decoded again";
        EXPECT_EQ(texture->EncodePng(), png);
    }

    // Pixels set by hand are the only copy: they stay.
    const auto texture = Texture::FromPng(EncodePng(picture));
    ASSERT_TRUE(texture);
    texture->SetPixels(std::vector<std::uint8_t>(static_cast<std::size_t>(kPictureBytes), 9));
    long long heldAfter = 0;
    PeakAllocatedDuring([&] {
        ASSERT_NE(texture->glHandle(), 0u);
        heldAfter = liveBytes.load();
    });
    EXPECT_GT(heldAfter, -kPictureBytes / 2);
    EXPECT_EQ(texture->pixels().at(0), 9);
}

}  // namespace
}  // namespace engine::test
