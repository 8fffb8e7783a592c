/*
 * Checks asset bundles from packing through opening, loading and closing, then the on-disk cache
 * that keeps them by name and version. Most tests start from the same three-entry archive built in
 * memory, open it and ask for assets by name and kind. Bad input must come back as an empty
 * result, usually with a reason in the error string. The cache tests work in a temporary folder
 * and follow a bundle from Store to Open to removal, where a bundle that is still open blocks
 * clearing by name.
 */
#include "engine/assets/bundle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/assets/bundle_cache.h"
#include "engine/assets/bundle_writer.h"
#include "engine/assets/model_data.h"
#include "engine/render/texture.h"
#include "engine/storage/atomic_file.h"
#include "engine/support/bundle_fixture.h"
#include "engine/support/temp_dir.h"

namespace engine {
namespace {

using namespace engine::testing;

class BundleTest : public ::testing::Test {
protected:
    // Packs the archive afresh on each call, so comparing two calls also tests that packing is
    // repeatable. An asset's name is its entry name without the extension, and the extension
    // decides its kind: .glb gives a model, .png a picture.
    Bytes GoodBundle() {
        return MakeBundle({{"round_base.glb", CakeGlb()},
                           {"round_base_th.png", TinyPng(10, 20, 30)},
                           {"preview.png", TinyPng(1, 2, 3)}});
    }
    TempDir dir;
};

TEST_F(BundleTest, ListsAndLoadsItsAssets) {
    std::string error;
    auto bundle = Bundle::FromBytes(GoodBundle(), "round_base.bundle", &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->name(), "round_base.bundle");
    // The names come back in alphabetical order, not in the order GoodBundle lists the entries.
    EXPECT_EQ(bundle->assetNames(), (std::vector<std::string>{"preview", "round_base", "round_base_th"}));
    EXPECT_EQ(bundle->assetNames(BundleAssetKind::Model), std::vector<std::string>{"round_base"});
    EXPECT_TRUE(bundle->Contains("preview", BundleAssetKind::Picture));
    EXPECT_FALSE(bundle->Contains("preview", BundleAssetKind::Model));

    auto model = bundle->LoadModel("round_base", &error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->name, "round_base");
    EXPECT_EQ(model->nodes[0].name, "Cake");
    auto texture = bundle->LoadTexture("round_base_th", &error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->name(), "round_base_th");
    // Lookup needs both name and kind to match, so asking for a model as a picture reports a
    // missing asset, not a decoding failure.
    EXPECT_FALSE(bundle->LoadTexture("round_base", &error));  // a model, not a picture
    EXPECT_NE(error.find("no asset"), std::string::npos);
    EXPECT_TRUE(bundle->Verify(&error)) << error;

    // Assets outlive the bundle they came from.
    bundle->Unload();
    EXPECT_FALSE(bundle->isLoaded());
    EXPECT_FALSE(bundle->LoadTexture("preview"));
    bundle.reset();
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(model->meshes.size(), 1u);
}

// A garnish worn twenty times is read once: its instances share one model while the bundle is
// open, and the closed bundle holds none of them.
TEST_F(BundleTest, EveryLoadOfAnAssetGetsTheOneModelWhileOpen) {
    auto bundle = Bundle::FromBytes(GoodBundle(), "round_base.bundle");
    ASSERT_TRUE(bundle);
    auto first = bundle->LoadModel("round_base");
    ASSERT_TRUE(first);
    // Compares the pointers, not the contents. The second result is a temporary that is gone after
    // this line, so it does not affect the lifetime checks below.
    EXPECT_EQ(bundle->LoadModel("round_base"), first);
    const std::weak_ptr<const ModelData> kept = first;
    // With the test's own reference gone, only the one inside the bundle can keep the model alive,
    // which is what the weak pointer then shows.
    first.reset();
    EXPECT_FALSE(kept.expired());  // the next load still finds it
    bundle->Unload();
    EXPECT_TRUE(kept.expired());

    auto emptied = Bundle::FromBytes(GoodBundle(), "round_base.bundle");
    const auto a = emptied->LoadModel("round_base"), b = emptied->LoadModel("round_base");
    // Passing true empties the assets themselves, while plain Unload() only lets go of the
    // bundle's references. Code that goes on using a model after closing its bundle must use the
    // plain form.
    emptied->Unload(true);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->meshes.empty());  // emptied for every holder of it
    EXPECT_FALSE(emptied->LoadModel("round_base"));
}

TEST_F(BundleTest, OpensFromAFileUnderItsFileName) {
    const auto path = dir / "choco_th.bundle";
    ASSERT_TRUE(WriteFileAtomically(path, GoodBundle()));
    std::string error;
    auto bundle = Bundle::FromFile(path, &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->name(), "choco_th.bundle");
    EXPECT_FALSE(Bundle::FromFile(dir / "missing.bundle", &error));
}

TEST_F(BundleTest, DamagedBundlesFailWithAReason) {
    const Bytes good = GoodBundle();
    // A zip keeps its directory at the end, so the first half alone has entry data but nothing to
    // find it by.
    Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    const std::vector<std::pair<const char*, Bytes>> unopenable = {
        {"empty", {}}, {"garbage", Bytes(2000, 0x33)}, {"truncated", truncated},
        {"no zip, a png", TinyPng(1, 1, 1)},
    };
    for (const auto& [what, bytes] : unopenable) {
        // Declared inside the loop so that a reason left by one case cannot satisfy the check of
        // the next.
        std::string error;
        EXPECT_FALSE(Bundle::FromBytes(bytes, "x.bundle", &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }

    // A flipped byte inside an entry's data: the directory opens, the entry does not read.
    Bytes flipped = good;
    const std::string marker = "round_base_th.png";
    // A zip writes each entry's name just before its data and again in the directory at the end.
    // The search finds the first one, so the byte changed 20 past the name belongs to the entry
    // and the directory stays whole. XOR with 0xFF changes the byte whatever its value was.
    auto at = std::search(flipped.begin(), flipped.end(), marker.begin(), marker.end());
    ASSERT_NE(at, flipped.end());
    *(at + static_cast<long>(marker.size()) + 20) ^= 0xFF;
    std::string error;
    auto bundle = Bundle::FromBytes(flipped, "x.bundle", &error);
    // Either outcome is accepted: the damage may be noticed on opening or only on reading. In both
    // cases the error must hold a reason by the end.
    if (bundle) {
        EXPECT_FALSE(bundle->LoadTexture("round_base_th", &error));
        EXPECT_FALSE(bundle->Verify(&error));
    }
    EXPECT_FALSE(error.empty());

    // Entries that are not what their names say.
    auto liar = Bundle::FromBytes(MakeBundle({{"fake.png", Bytes(64, 1)}, {"fake.glb", Bytes(64, 2)}}), "liar.bundle");
    ASSERT_TRUE(liar);
    // Opening succeeds because the archive itself is sound; contents are judged when an asset is
    // loaded. The two entries share the name "fake" and are told apart by kind alone.
    EXPECT_FALSE(liar->LoadTexture("fake", &error));
    EXPECT_FALSE(liar->LoadModel("fake", &error));
    EXPECT_NE(error.find("fake"), std::string::npos);
}

TEST_F(BundleTest, PackingIsRepeatableAndRefusesOddNames) {
    EXPECT_EQ(GoodBundle(), GoodBundle());  // same content, same bytes, same checksum
    // The same entries in another order must give the same bytes, so callers need not sort what
    // they pass in.
    const auto reordered = WriteBundle({{"preview.png", TinyPng(1, 2, 3)},
                                        {"round_base_th.png", TinyPng(10, 20, 30)},
                                        {"round_base.glb", CakeGlb()}});
    EXPECT_EQ(reordered, GoodBundle());
    // Packed where the clocks read another hour (a machine nine hours east of here), the bundle
    // keeps its bytes, and so the checksum every player's cached copy is kept under.
    const Bytes here = GoodBundle();
    const char* zone = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards the pointer serves
    // only to tell whether the variable was set at all.
    const std::string kept = zone ? zone : "";
    // Zip timestamps are local wall-clock time, so a stamp that went through the local zone would
    // change the bytes. In POSIX notation "JST-9" means nine hours ahead of UTC. Keep to EXPECT in
    // this loop: an ASSERT would return before the zone is restored and leave later tests in the
    // wrong one.
    for (const char* elsewhere : {"UTC0", "JST-9"}) {
        ::setenv("TZ", elsewhere, 1);
        ::tzset();
        EXPECT_EQ(GoodBundle(), here) << elsewhere;
    }
    if (zone)
        ::setenv("TZ", kept.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    // In order: climbing out, an absolute path, an empty path segment, an extension that is no
    // asset kind, an extension without a name, and a backslash.
    for (const char* bad : {"../up.png", "/abs.png", "a//b.png", "notes.txt", ".png", "a\\b.glb"}) {
        std::string error;
        EXPECT_FALSE(WriteBundle({{bad, Bytes{1}}}, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // Two entries with one name are refused, since a lookup could not tell them apart.
    EXPECT_FALSE(WriteBundle({{"x.png", Bytes{1}}, {"x.png", Bytes{2}}}));
    auto nested = Bundle::FromBytes(MakeBundle({{"Folder/inner.png", TinyPng(1, 1, 1)}}), "n.bundle");
    ASSERT_TRUE(nested);
    EXPECT_TRUE(nested->LoadTexture("Folder/inner"));
}

// The temporary folder lives in the base class, so it is created before the cache inside it and
// removed only after the cache is destroyed.
class BundleCacheTest : public BundleTest {
protected:
    BundleCache cache{dir / "cache"};
    const CacheVersion v1 = CacheVersion::FromChecksum(0xDEADBEEF);
    const CacheVersion v2 = CacheVersion::FromChecksum(7);
};

// The name is the last path segment without its query and without one final ".bundle", so
// "foo.bar.bundle" keeps its inner dot. Segments that are empty, start with a dot or contain a
// backslash give no name.
TEST(BundleCacheNames, OneCanonicalNameForEveryWayOfNamingABundle) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Prefabs/Bases/round_base/android/round_base.bundle", "round_base"},
        {"http://cdn/Bundles/Thumbnails/x_th/android/x_th.bundle?v=3", "x_th"},
        {"round_base.bundle", "round_base"},
        {"round_base", "round_base"},
        {"foo.bar.bundle", "foo.bar"},
        {"", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"a/..", std::nullopt},
        {"dir/", std::nullopt},
        {".hidden", std::nullopt},
        {"back\\slash", std::nullopt},
        {"../../etc/passwd", "passwd"},  // reduced to a plain name inside the cache
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(BundleCache::CanonicalName(input), expected) << input;
    // The text form is 32 hex digits padded with zeros on the left: eight digits of checksum after
    // 24 zeros.
    EXPECT_EQ(CacheVersion::FromChecksum(0xDEADBEEF).ToHex(), "000000000000000000000000deadbeef");
    EXPECT_EQ(CacheVersion::FromHex("000000000000000000000000deadbeef"), CacheVersion::FromChecksum(0xDEADBEEF));
    EXPECT_FALSE(CacheVersion::FromHex("xyz"));
}

TEST_F(BundleCacheTest, StoresOnlyWhatOpens) {
    std::string error;
    EXPECT_FALSE(cache.Store("bad", v1, Bytes(500, 9), "bad.bundle", &error));
    EXPECT_FALSE(cache.IsCached("bad", v1));
    EXPECT_TRUE(cache.CachedVersions("bad").empty());

    auto bundle = cache.Store("Prefabs/Bases/round_base/android/round_base.bundle", v1, GoodBundle(), "round_base.bundle", &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_TRUE(cache.IsCached("round_base", v1));
    EXPECT_TRUE(cache.IsCached("round_base.bundle", v1));
    EXPECT_FALSE(cache.IsCached("round_base", v2));
    EXPECT_EQ(cache.CachedVersions("round_base"), std::vector<CacheVersion>{v1});
    EXPECT_GT(cache.TotalBytes(), 0);
    // Let go of the stored bundle first, so that Open has to work from the cached file.
    bundle.reset();

    auto reopened = cache.Open("round_base", v1, &error);
    ASSERT_TRUE(reopened) << error;
    EXPECT_EQ(reopened->name(), "round_base.bundle");
    EXPECT_TRUE(reopened->LoadModel("round_base"));
    // Only the bundle's file was left in its folder: no temporaries.
    std::size_t files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(cache.folder())) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);
}

TEST_F(BundleCacheTest, ClearingRespectsOpenBundles) {
    EXPECT_TRUE(cache.ClearAllVersions("never_cached"));  // nothing cached is success
    EXPECT_FALSE(cache.RemoveVersion("never_cached", v1));

    auto open = cache.Store("cake", v1, GoodBundle(), "cake.bundle");
    // The returned bundle is dropped at the end of this statement, so only v1 stays open. IsOpen
    // goes by name, however, and so v1 alone protects both versions from ClearAllVersions.
    ASSERT_TRUE(cache.Store("cake", v2, GoodBundle(), "cake.bundle"));
    ASSERT_TRUE(open);
    EXPECT_TRUE(cache.IsOpen("cake"));
    EXPECT_FALSE(cache.ClearAllVersions("cake"));  // open
    EXPECT_EQ(cache.CachedVersions("cake").size(), 2u);
    EXPECT_TRUE(cache.RemoveVersion("cake", v1));  // one version may go while open
    EXPECT_EQ(cache.CachedVersions("cake"), std::vector<CacheVersion>{v2});
    EXPECT_TRUE(open->LoadTexture("preview"));     // and the open bundle still reads

    // Unloading counts as closing although the pointer is still held. Further down, destroying the
    // bundle without Unload has the same effect.
    open->Unload();
    EXPECT_FALSE(cache.IsOpen("cake"));
    EXPECT_TRUE(cache.ClearAllVersions("cake"));
    EXPECT_FALSE(std::filesystem::exists(cache.folder() / "cake"));

    ASSERT_TRUE(cache.Store("a", v1, GoodBundle(), "a.bundle"));  // dropped at once: not open
    auto held = cache.Store("b", v1, GoodBundle(), "b.bundle");
    // A partial result: "a" is removed, "b" stays because it is open, and the return value reports
    // that something was left.
    EXPECT_FALSE(cache.ClearAll());
    EXPECT_FALSE(cache.IsCached("a", v1));
    EXPECT_TRUE(cache.IsCached("b", v1));
    held.reset();
    EXPECT_TRUE(cache.ClearAll());
    EXPECT_EQ(cache.TotalBytes(), 0);
}

TEST_F(BundleCacheTest, ADamagedCachedCopyIsDroppedNotServed) {
    ASSERT_TRUE(cache.Store("cake", v1, GoodBundle(), "cake.bundle"));
    // Spells out the cache layout by hand: bundle name, then version in hex, then the file name
    // given to Store.
    const auto file = cache.folder() / "cake" / v1.ToHex() / "cake.bundle";
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_TRUE(WriteFileAtomically(file, std::string_view("overwritten by a faulty disk")));
    std::string error;
    EXPECT_FALSE(cache.Open("cake", v1, &error));
    // The failed Open also removed the entry, so the caller sees the version as not cached and can
    // store it again.
    EXPECT_FALSE(cache.IsCached("cake", v1));
}

TEST_F(BundleCacheTest, NeverTouchesAnythingOutsideItsFolder) {
    const auto outside = dir / "precious";
    std::filesystem::create_directories(outside / ("x" + std::string(32, '0')));
    ASSERT_TRUE(WriteFileAtomically(outside / "keep.txt", std::string_view("mine")));
    // The cache folder must exist before a link can be placed in it.
    ASSERT_TRUE(cache.isReady());
    std::filesystem::create_directory_symlink(outside, cache.folder() / "planted");

    EXPECT_TRUE(cache.CachedVersions("planted").empty());
    EXPECT_TRUE(cache.ClearAllVersions("planted"));
    EXPECT_TRUE(cache.ClearAllVersions("../precious"));  // means "precious" inside the cache
    // ".." reduces to no name at all, which is a failure, unlike a valid name with nothing cached
    // under it.
    EXPECT_FALSE(cache.ClearAllVersions(".."));
    EXPECT_FALSE(cache.Store("..", v1, GoodBundle(), "x.bundle"));
    // The file name is checked separately from the key, so a good key does not excuse a path in
    // the file name.
    EXPECT_FALSE(cache.Store("ok", v1, GoodBundle(), "../escape.bundle"));
    EXPECT_TRUE(cache.ClearAll());
    // Comes after all the clearing calls, so it covers every one of them, including ClearAll with
    // the link still in place.
    EXPECT_EQ(ReadFileText(outside / "keep.txt"), "mine");
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.bundle"));
}

}  // namespace
}  // namespace engine
