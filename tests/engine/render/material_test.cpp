/*
 * Checks how shaders are found and parsed by name, and how a material layers its own values over
 * the shader's defaults and derives render state, queue, tags and batch keys from them. Shader
 * lookups come first because the material tests build on the same "Lit" shader. The tests make no
 * display, so everything here is decided on the CPU side. The shader folder, the shader cache, the
 * count of batch keys made and the layer names belong to the process rather than to one test, so a
 * test that changes the folder puts it back and the key count is compared as a difference.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/layers.h"
#include "engine/render/material_stats.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/support/temp_dir.h"

namespace engine {
namespace {

// The expected values mirror what the Lit shader itself declares, so changing its properties,
// tags, passes or keywords means changing this list too.
TEST(Shader, LitDeclaresItsPropertiesTagsAndPasses) {
    auto lit = Shader::Find("Lit");
    ASSERT_TRUE(lit);
    EXPECT_FALSE(lit->isError());
    EXPECT_EQ(lit->tag("RenderType"), "Opaque");
    EXPECT_EQ(lit->renderQueue(), 2000);
    EXPECT_TRUE(lit->hasPass("ShadowCaster"));
    EXPECT_FALSE(lit->hasPass("Outline"));
    const struct {
        const char* name;
        ShaderPropertyType type;
    } expected[] = {
        {"_BaseColor", ShaderPropertyType::Color},   {"_BaseMap", ShaderPropertyType::Texture},
        {"_BaseMap_ST", ShaderPropertyType::Vector}, {"_EmissionColor", ShaderPropertyType::Color},
        {"_Smoothness", ShaderPropertyType::Float},  {"_Surface", ShaderPropertyType::Float},
        {"_AlphaClip", ShaderPropertyType::Float},   {"_ZWrite", ShaderPropertyType::Float}};
    for (const auto& e : expected) {
        // The lookup returns null for an undeclared name, so the assert below has to end the test
        // before the type is read through the pointer.
        const ShaderProperty* p = lit->FindProperty(e.name);
        ASSERT_NE(p, nullptr) << e.name;
        EXPECT_EQ(p->type, e.type) << e.name;
    }
    // Engine-set uniforms are not material properties.
    EXPECT_EQ(lit->FindProperty("u_ViewProj"), nullptr);
    EXPECT_EQ(lit->FindProperty("u_ShadowMap"), nullptr);
    // Vectors compare element by element, so the order in which keywords are declared counts as
    // well as the set of them.
    EXPECT_EQ(lit->keywords(),
              (std::vector<std::string>{"_EMISSION", "_ALPHATEST_ON", "_RECEIVE_SHADOWS_OFF",
                                        "_WHITE_BASEMAP", "_BESIDE_TARGET"}));
    // Cached: the same object for the same name.
    EXPECT_EQ(Shader::Find("Lit"), lit);
}

// The two ways in answer a bad name differently. Find gives null and a reason, while a Material
// built from the same name still gets a shader object, flagged as an error, so code that draws it
// has no null to handle.
TEST(Shader, MissingOrUnsafeNamesAreErrorsAndDrawAsTheErrorMaterial) {
    const char* names[] = {
        "No Such Shader", "../../etc/passwd", "/etc/passwd", "Lit/../Lit", "", "a\\b"};
    for (const char* name : names) {
        std::string error;
        EXPECT_EQ(Shader::Find(name, &error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
        // The braces matter: with round ones this line would declare a function taking a
        // string_view called name, not a material.
        Material m{std::string_view(name)};
        EXPECT_TRUE(m.shader()->isError()) << name;
    }
}

// Each small file tries one kind of include: a sibling, a parent path, an absolute path and
// itself. The last would expand without end if nothing stopped it.
TEST(Shader, IncludesStayInsideTheShaderFolder) {
    const engine::testing::TempDir folder;
    const auto& dir = folder.path();
    std::ofstream(dir / "common.glsl") << "// shared\n";
    std::ofstream(dir / "fine.glsl") << "// Tags: Queue=2450\n#include \"common.glsl\"\n";
    std::ofstream(dir / "escape.glsl") << "#include \"../escape_target.glsl\"\n";
    std::ofstream(dir / "absolute.glsl") << "#include \"/etc/hostname\"\n";
    std::ofstream(dir / "loop.glsl") << "#include \"loop.glsl\"\n";
    // The shipped folder comes back however the test ends.
    struct Restore {
        // Read when the object is built, so the declaration has to stay above the SetDirectory
        // call; below it, the temporary folder would be recorded as the one to return to.
        std::string shipped = Shader::directory();
        // Locals are destroyed in reverse order, so this runs before the temporary folder object
        // goes, and also when an ASSERT leaves the test early.
        ~Restore() { Shader::SetDirectory(shipped); }
    } restore;
    Shader::SetDirectory(dir.string());
    auto fine = Shader::Find("Fine");
    ASSERT_TRUE(fine);
    // The queue is read from the "Tags:" comment on the file's first line.
    EXPECT_EQ(fine->renderQueue(), 2450);
    for (const char* name : {"Escape", "Absolute", "Loop"}) {
        std::string error;
        EXPECT_EQ(Shader::Find(name, &error), nullptr) << name;
        // A lookup that merely failed to find the shader would also return null, so the message
        // must mention the include to show that this was the reason.
        EXPECT_NE(error.find("include"), std::string::npos) << name << ": " << error;
    }
}

TEST(Material, PropertiesFallBackToShaderDefaultsAndStayAsAuthored) {
    Material m("Lit");
    EXPECT_EQ(m.GetColor("_BaseColor"), Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Smoothness"), 0.5f);
    // The caller's fallback is used here because the shader declares no such property; a declared
    // one, such as _Smoothness above, gives the shader's default.
    EXPECT_FLOAT_EQ(m.GetFloat("_Unknown", 7.f), 7.f);
    m.SetColor("_BaseColor", {0.5f, 0.25f, 1.f, 1.f});
    EXPECT_EQ(m.GetColor("_BaseColor"),
              Color(0.5f, 0.25f, 1.f, 1.f));  // sRGB kept, converted only for the GPU
    // Scale and offset are two halves of one vector, _BaseMap_ST: scale in xy, offset in zw.
    // Setting one must leave the other alone, so (2, 3) followed by (0.5, 0.25) reads back as (2,
    // 3, 0.5, 0.25).
    m.SetTextureScale("_BaseMap", {2, 3});
    m.SetTextureOffset("_BaseMap", {0.5f, 0.25f});
    EXPECT_EQ(m.GetTextureScale("_BaseMap"), glm::vec2(2, 3));
    EXPECT_EQ(m.GetTextureOffset("_BaseMap"), glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(m.GetVector("_BaseMap_ST"), glm::vec4(2, 3, 0.5f, 0.25f));
    m.SetFloat("_OutlineWidth", 2.f);  // not declared: still kept and listed
    const auto floats = m.GetPropertyNames(ShaderPropertyType::Float);
    EXPECT_NE(std::find(floats.begin(), floats.end(), "_OutlineWidth"), floats.end());
    // Never set on this material, so it can be listed only because the shader declares it: the
    // names are those declared together with those set.
    EXPECT_NE(std::find(floats.begin(), floats.end(), "_Smoothness"), floats.end());
    EXPECT_EQ(m.GetTexturePropertyNames(), std::vector<std::string>{"_BaseMap"});
}

// Blend factors and depth writing are stored as plain float properties, and renderState() works
// them out from there. Queue, tag and pass switches are overrides kept beside the properties, each
// with its own setter.
TEST(Material, SwitchingToTransparentThroughItsProperties) {
    Material m("Lit");
    EXPECT_EQ(m.renderState(), RenderState{});
    EXPECT_EQ(m.renderQueue(), 2000);
    EXPECT_EQ(m.GetTag("RenderType"), "Opaque");
    EXPECT_TRUE(m.GetShaderPassEnabled("ShadowCaster"));

    m.SetFloat("_Surface", 1);
    m.SetFloat("_SrcBlend", float(BlendFactor::SrcAlpha));
    m.SetFloat("_DstBlend", float(BlendFactor::OneMinusSrcAlpha));
    m.SetFloat("_ZWrite", 0);
    m.SetOverrideTag("RenderType", "Transparent");
    m.SetRenderQueue(3000);
    m.SetShaderPassEnabled("ShadowCaster", false);
    const RenderState s = m.renderState();
    EXPECT_TRUE(s.blend);
    EXPECT_EQ(s.src, BlendFactor::SrcAlpha);
    EXPECT_EQ(s.dst, BlendFactor::OneMinusSrcAlpha);
    EXPECT_FALSE(s.zWrite);
    EXPECT_EQ(m.renderQueue(), 3000);
    EXPECT_EQ(m.GetTag("RenderType"), "Transparent");
    EXPECT_FALSE(m.GetShaderPassEnabled("ShadowCaster"));

    // -1 goes back to the shader's queue; out-of-range enum values are clamped, not trusted.
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), 2000);
    // 99 is past the end of the blend factors, and clamping brings it down to OneMinusDstAlpha.
    m.SetFloat("_SrcBlend", 99);
    EXPECT_EQ(m.renderState().src, BlendFactor::OneMinusDstAlpha);
}

TEST(Material, CopiesAreIndependent) {
    auto shared = std::make_shared<Material>("Lit");
    shared->EnableKeyword("_EMISSION");
    shared->SetTexture("_BaseMap", Texture::White());
    auto copy = shared->Clone();
    copy->SetColor("_BaseColor", {1, 0, 0, 1});
    copy->DisableKeyword("_EMISSION");
    EXPECT_EQ(shared->GetColor("_BaseColor"), Color(1, 1, 1, 1));
    EXPECT_TRUE(shared->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(copy->IsKeywordEnabled("_EMISSION"));
    // Values and keywords are separate after a clone, but the texture is the same object, not a
    // second copy of its pixels.
    EXPECT_EQ(copy->GetTexture("_BaseMap"), Texture::White());
}

// Two parts' materials draw in one call when they differ only in the shader's instanced values,
// whichever of the two is asked and in whatever order their keywords and values were set.
TEST(Material, BatchesWithWhatDiffersOnlyInInstancedValues) {
    // Every call builds a new material, so a match has to come from equal contents and not from
    // being the same object.
    auto base = [] {
        Material m("Lit");
        m.EnableKeyword("_EMISSION");
        m.EnableKeyword("_ALPHATEST_ON");
        m.SetFloat("_Smoothness", 0.25f);
        m.SetColor("_BaseColor", {1, 0, 0, 1});
        return m;
    };
    const struct {
        const char* what;
        void (*change)(Material&);
        bool batches;
    } cases[] = {
        {"nothing", [](Material&) {}, true},
        {"an instanced color",
         [](Material& m) {
             m.SetColor("_BaseColor", {0, 1, 0, 1});
         },
         true},
        {"an instanced value only one has",
         [](Material& m) {
             // The base never sets this color, so one side has an entry that the other lacks.
             // Being instanced, it must still not count.
             m.SetColor("_EmissionColor", {1, 1, 0, 1});
         },
         true},
        {"keywords in another order",
         [](Material& m) {
             // Switching the keyword off and on again makes it the last one enabled, after
             // _ALPHATEST_ON, where the base enabled it first.
             m.DisableKeyword("_EMISSION");
             m.EnableKeyword("_EMISSION");
         },
         true},
        {"a value", [](Material& m) { m.SetFloat("_Smoothness", 0.75f); }, false},
        {"a value only one has", [](Material& m) { m.SetFloat("_Cutoff", 0.5f); }, false},
        {"a value only one has, named after all others",
         [](Material& m) { m.SetFloat("_ZWrite", 1.f); }, false},
        {"a texture", [](Material& m) { m.SetTexture("_BaseMap", Texture::White()); }, false},
        {"a keyword fewer", [](Material& m) { m.DisableKeyword("_ALPHATEST_ON"); }, false},
        {"another keyword",
         [](Material& m) {
             // One keyword is swapped for another, so both materials still have two enabled;
             // comparing the number of keywords would not tell them apart.
             m.DisableKeyword("_ALPHATEST_ON");
             m.EnableKeyword("_RECEIVE_SHADOWS_OFF");
         },
         false},
        {"the queue", [](Material& m) { m.SetRenderQueue(2450); }, false},
        {"a pass switched off", [](Material& m) { m.SetShaderPassEnabled("ShadowCaster", false); },
         false},
        {"the shader", [](Material& m) { m.SetShader(Shader::Find("Unlit")); }, false},
    };
    for (const auto& c : cases) {
        const Material a = base();
        Material b = base();
        (void)b.batchHash();  // read before the change, as a drawn material is
        c.change(b);
        // Asked both ways round, since an entry that only one side has could be missed when only
        // the other side's entries are walked.
        EXPECT_EQ(a.CanBatchWith(b), c.batches) << c.what;
        EXPECT_EQ(b.CanBatchWith(a), c.batches) << c.what;
        if (c.batches) {
            // Materials that batch must share a hash. The reverse is not demanded, as different
            // contents may collide, which is why CanBatchWith has the final say.
            EXPECT_EQ(a.batchHash(), b.batchHash()) << c.what;
        }
        // The hash and the answer follow the change as if the material had been made that way.
        Material fresh = base();
        c.change(fresh);
        EXPECT_EQ(b.batchHash(), fresh.batchHash()) << c.what;
        EXPECT_TRUE(fresh.CanBatchWith(b)) << c.what;
    }

    // Asked again after either changes, the answer follows.
    Material a = base(), b = base();
    EXPECT_TRUE(a.CanBatchWith(b));
    b.SetFloat("_Smoothness", 0.75f);
    EXPECT_FALSE(a.CanBatchWith(b));
    EXPECT_FALSE(b.CanBatchWith(a));
    // Now both hold 0.75, so they match again although each has moved away from the base.
    a.SetFloat("_Smoothness", 0.75f);
    EXPECT_TRUE(b.CanBatchWith(a));
    EXPECT_TRUE(a.CanBatchWith(b));
    a.SetRenderQueue(2450);
    EXPECT_FALSE(b.CanBatchWith(a));
    a.SetRenderQueue(-1);
    // The clone starts out equal to a, then loses a keyword; that must separate the clone alone
    // and leave a matching b.
    const auto copy = a.Clone();
    copy->DisableKeyword("_EMISSION");
    EXPECT_FALSE(copy->CanBatchWith(b));
    EXPECT_TRUE(a.CanBatchWith(b));

    // Materials found alike in turn stay alike when one of them changes.
    Material c = base(), d = base();
    c.SetFloat("_Smoothness", 0.75f);
    d.SetFloat("_Smoothness", 0.75f);
    // All four hold 0.75 here and are matched in a chain: c with a, d with b, then d with c.
    // Afterwards b changes only an instanced color and stays with the others, while d goes to 0.5
    // and must leave without taking any of them along.
    EXPECT_TRUE(c.CanBatchWith(a));
    EXPECT_TRUE(d.CanBatchWith(b));
    EXPECT_TRUE(d.CanBatchWith(c));
    b.SetColor("_BaseColor", {0, 0, 1, 1});
    d.SetFloat("_Smoothness", 0.5f);
    EXPECT_TRUE(a.CanBatchWith(b));
    EXPECT_TRUE(c.CanBatchWith(b));
    EXPECT_FALSE(d.CanBatchWith(a));
    EXPECT_FALSE(c.CanBatchWith(d));
}

// A value the shader takes per instance changes no batch key, so a label fading every frame is
// not worked out again every frame; the material still reads as changed, for its uniforms.
TEST(Material, InstancedValuesKeepTheBatchKeyAndOthersDropIt) {
    const struct {
        const char* what;
        void (*change)(Material&);
        bool keyKept;
    } cases[] = {
        {"an instanced color",
         [](Material& m) {
             m.SetColor("_BaseColor", {0, 1, 0, 0.5f});
         },
         true},
        {"an instanced vector",
         [](Material& m) {
             // Set as a vector although the shader declares a color: the key must be kept
             // whichever setter is used.
             m.SetVector("_EmissionColor", {1, 1, 0, 1});
         },
         true},
        {"a color",
         [](Material& m) {
             m.SetColor("_SpecColor", {1, 1, 0, 1});
         },
         false},
        {"a value", [](Material& m) { m.SetFloat("_Smoothness", 0.75f); }, false},
        {"the queue", [](Material& m) { m.SetRenderQueue(2450); }, false},
    };
    for (const auto& c : cases) {
        Material m("Lit");
        m.SetColor("_BaseColor", {1, 0, 0, 1});
        (void)m.batchHash();
        // Taken after the first batchHash() call, so that making the first key is not counted. The
        // second call then adds 0 when the key was kept and exactly 1 when it was dropped.
        const std::uint64_t version = m.version(), keys = MaterialBatchKeysMade();
        c.change(m);
        (void)m.batchHash();
        EXPECT_EQ(MaterialBatchKeysMade() - keys, c.keyKept ? 0u : 1u) << c.what;
        EXPECT_NE(m.version(), version) << c.what;
    }
}

TEST(Layers, NamesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("Outline"), Layers::kOutline);
    EXPECT_EQ(Layers::NameToLayer("UI"), Layers::kUi);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::LayerToName(Layers::kOutline), "Outline");
    EXPECT_EQ(Layers::LayerToName(40), "");
    // Default is bit 0, which gives the 1u, and the unknown name adds no bit; its -1 must not be
    // used as a shift.
    EXPECT_EQ(Layers::GetMask({"Default", "Outline", "Nope"}), 1u | (1u << Layers::kOutline));
    EXPECT_TRUE(Layers::SetLayerName(9, "Preview"));
    EXPECT_EQ(Layers::NameToLayer("Preview"), 9);
    // Layers are bits of a 32-bit mask, so 31 is the highest index and 32 is the first to be
    // refused.
    EXPECT_FALSE(Layers::SetLayerName(32, "x"));
}

}  // namespace
}  // namespace engine
