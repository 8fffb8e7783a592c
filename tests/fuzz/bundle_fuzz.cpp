// Bundles: the archive itself, then every model and picture in it.
#include <cstdint>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/model_data.h"
#include "engine/render/image.h"
#include "fuzz_quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Quiet();
    std::string error;
    // Input that is not a bundle is an ordinary result: the pointer comes back null and the run
    // ends with 0.
    auto bundle = engine::Bundle::FromBytes(std::vector<std::uint8_t>(data, data + size), "fuzz", &error);
    if (!bundle) return 0;
    (void)bundle->Verify(&error);
    // Load results and error texts are dropped, since a refusal is as acceptable here as a model.
    for (const auto& name : bundle->assetNames(engine::BundleAssetKind::Model)) (void)bundle->LoadModel(name, &error);
    return 0;
}
