#pragma once
// The content build, in the order its products depend on each other: item
// models -> their bundles and thumbnails -> level cakes -> level previews ->
// the built catalogues with every bundle's exact size and checksum. It reads
// only the source tree's resources and writes only below its output folder:
//
//   <out>/Bundles/...                    the content server's tree (android and ios)
//   <out>/Resources/Cake/Jsons/DatasAssetPack.json, <out>/Resources/HCLevels/levels.json
//   <out>/Sheets/*.png                   contact sheets of thumbnails and previews
//
// A model or level that breaks the contract stops the run with an error that names it.

#include <filesystem>
#include <functional>
#include <string>

namespace content {

struct PipelineOptions {
    std::filesystem::path resources;  // the source tree's resources folder
    std::filesystem::path out;
    bool pictures = true;             // false: models and bundles only (no renderer needed)
    std::function<void(const std::string&)> progress;
};

// Runs the whole build; false with `error` naming what is wrong.
bool RunPipeline(const PipelineOptions& options, std::string* error);

}  // namespace content
