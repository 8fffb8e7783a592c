#pragma once
// Private: the glTF library as the engine builds it (see tiny_gltf_impl.cpp).
// Every file that uses it includes this, so all agree on its options.
#ifndef TINYGLTF_NO_FS
#define TINYGLTF_NO_FS
#endif
#ifndef TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE
#endif
#ifndef TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#endif
#ifndef TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#endif
#include <tiny_gltf.h>
