#pragma once
// DatasAssetPack: the shipped item catalogue as it is stored — every list of
// the catalogue in its stored form (powders and particle effects flat), read
// from the JSON resource "Cake/Jsons/DatasAssetPack": one object whose members
// are the lists below by name, each entry an object with its record's field
// names (folders give theirs as "name"). Datas turns it into the
// live catalogue. The pack is plain data; parsing checks its structure (each
// list a list of objects, names unique where the catalogue keys by them) and
// reports the first fault as a readable error.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/folder_data.h"
#include "cake/bundle_def.h"
#include "cake/item_defs.h"
#include "cake/particle_data.h"
#include "cake/powder_data.h"
#include "cake/template_data.h"

struct DatasAssetPack {
    std::vector<std::shared_ptr<const ShapeData>> shapes;
    std::vector<PowderDataUnrecursive> powders;
    std::vector<FolderData> decorFolders;
    std::vector<FolderData> toppingFolders;
    std::vector<FolderData> garnitureFolders;
    std::vector<FolderData> backgroundFolders;
    std::vector<TagDef> colorTags;
    std::vector<TagDef> searchTags;
    std::vector<std::string> particleFolders;
    std::vector<ParticleDataUnrecursive> particles;
    std::vector<TargetCakeData> targetCakes;
    std::vector<std::shared_ptr<const TemplateData>> templates;
    std::vector<std::shared_ptr<const BaseDef>> baseDefs;
    std::vector<std::shared_ptr<const ToppingDef>> toppingDefs;
    std::vector<std::shared_ptr<const RibbonDef>> ribbonDefs;
    std::vector<std::shared_ptr<const DecorDef>> decorDefs;
    std::vector<std::shared_ptr<const PlateDef>> plateDefs;
    std::vector<std::shared_ptr<const BackgroundDef>> backgroundDefs;
    std::vector<std::shared_ptr<const GarnitureDef>> garnitureDefs;
    std::vector<std::shared_ptr<const TableDef>> tableDefs;
    std::vector<BundleDef> basePrefabBundles;
    std::vector<BundleDef> toppingPrefabBundles;
    std::vector<BundleDef> ribbonPrefabBundles;
    std::vector<BundleDef> decorPrefabBundles;
    std::vector<BundleDef> platePrefabBundles;
    std::vector<BundleDef> garniturePrefabBundles;
    std::vector<BundleDef> backgroundPrefabBundles;
    std::vector<BundleDef> tablePrefabBundles;
    std::vector<BundleDef> thumbnailBundles;
    std::vector<std::shared_ptr<const AuthorInfo>> cakeAuthors;

    static constexpr const char* kResourcePath = "Cake/Jsons/DatasAssetPack";

    // Null and a reason in `error` when the text is not a well-formed pack.
    static std::optional<DatasAssetPack> Parse(std::string_view text, std::string* error = nullptr);
};
