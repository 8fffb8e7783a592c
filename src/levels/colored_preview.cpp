/*
 * Asks the bundle whether it holds the dark picture and loads that one or the light one.
 */
#include "levels/colored_preview.h"

#include "engine/assets/bundle.h"
#include "engine/render/texture.h"

namespace ColoredPreview {

std::shared_ptr<engine::Texture> Load(const engine::Bundle& bundle, bool dark, std::string& asset,
                                      std::string* error) {
    // The name is set before loading, so it is known even when null comes back.
    asset = dark && bundle.Contains(kDarkAsset, engine::BundleAssetKind::Picture) ? kDarkAsset
                                                                                  : kAsset;
    return bundle.LoadTexture(asset, error);
}

}  // namespace ColoredPreview
