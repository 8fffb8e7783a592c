// The .glb models inside bundles, and the pictures embedded in them.
#include <cstdint>
#include <span>

#include "engine/assets/model_data.h"
#include "engine/render/image.h"
#include "fuzz_quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Quiet();
    std::string error;
    // A refused input ends the run at once. An accepted one has its nodes looked up by their own
    // names and its embedded pictures decoded, with the results dropped.
    auto model = engine::ModelData::FromGlb(std::span(data, size), &error);
    if (!model) return 0;
    for (const auto& node : model->nodes) (void)model->FindNode(node.name);
    for (const auto& picture : model->pictures) {
        engine::Image image;
        (void)engine::DecodePng(picture.encoded, image, &error);
    }
    return 0;
}
