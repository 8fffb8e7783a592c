#pragma once
// PackGlb: wraps a glTF document and its binary buffer in the glTF binary
// container (.glb) that ModelData reads, for the content tools: the header,
// then the JSON chunk padded with spaces and, when there is a buffer, the
// binary chunk padded with zeros, each to four bytes. It checks nothing of
// the document: the content tools write valid ones, and the asset tests
// write damaged ones on purpose.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

std::vector<std::uint8_t> PackGlb(std::string json, std::vector<std::uint8_t> bin);

}  // namespace engine
