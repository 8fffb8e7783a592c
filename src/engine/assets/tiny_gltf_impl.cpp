// The one build of the glTF library for the whole program. It is built
// without any file access and without its own picture decoder: models come
// from bundles in memory, and pictures are decoded by the texture code.
// Its writer still names std::ofstream even without file access; nothing here calls it.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#include "engine/assets/tiny_gltf_config.h"
