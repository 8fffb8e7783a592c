#pragma once
// DefExtensions: where an item's bundles live on the content server, what
// version and size a bundle descriptor gives, and the list orderings of the
// eight kinds. Paths are relative to the server's bundle address, which the
// bundle service prepends. Only the Android folder and checksums exist.

#include <cstdint>
#include <string>
#include <string_view>

#include "cake/bundle_def.h"
#include "cake/item_defs.h"

class DefExtensions {
  public:
    static constexpr const char* platform = "android";

    // "Prefabs/<Kind>/<bundle>/android/<bundle>.bundle"
    static std::string MakePrefabBundleUrl(const BaseDef& def);
    static std::string MakePrefabBundleUrl(const ToppingDef& def);
    static std::string MakePrefabBundleUrl(const RibbonDef& def);
    static std::string MakePrefabBundleUrl(const DecorDef& def);
    static std::string MakePrefabBundleUrl(const GarnitureDef& def);
    static std::string MakePrefabBundleUrl(const PlateDef& def);
    static std::string MakePrefabBundleUrl(const TableDef& def);
    static std::string MakePrefabBundleUrl(const BackgroundDef& def);

    // "Thumbnails/<Kind>/<name>_th/android/<name>_th.bundle"
    static std::string MakeThumbnailBundleUrl(const BaseDef& def);
    static std::string MakeThumbnailBundleUrl(const ToppingDef& def);
    static std::string MakeThumbnailBundleUrl(const RibbonDef& def);
    static std::string MakeThumbnailBundleUrl(const DecorDef& def);
    static std::string MakeThumbnailBundleUrl(const GarnitureDef& def);
    static std::string MakeThumbnailBundleUrl(const PlateDef& def);
    static std::string MakeThumbnailBundleUrl(const TableDef& def);
    static std::string MakeThumbnailBundleUrl(const BackgroundDef& def);

    // The running platform's version of the bundle in the cache, and its download size.
    static std::uint32_t GetChecksum(const BundleDef& def) { return def.androidChecksum; }
    static std::uint32_t GetFileSize(const BundleDef& def) { return def.androidSize; }

    // Orderings for sorting: visible items first, then by name in the language-neutral collation,
    // ascending, except toppings, ribbons and decorations, which go descending. Negative when
    // `left` comes first.
    static int CompareBases(const BaseDef& left, const BaseDef& right);
    static int CompareToppings(const ToppingDef& left, const ToppingDef& right);
    static int CompareRibbons(const RibbonDef& left, const RibbonDef& right);
    static int CompareDecors(const DecorDef& left, const DecorDef& right);
    static int CompareGarnitures(const GarnitureDef& left, const GarnitureDef& right);
    static int ComparePlates(const PlateDef& left, const PlateDef& right);
    static int CompareTables(const TableDef& left, const TableDef& right);
    static int CompareBackgrounds(const BackgroundDef& left, const BackgroundDef& right);

    // The garnish's own shape, or one of its compatible shapes.
    static bool CanBeUsedWithShape(const GarnitureDef& garnitureDef, std::string_view shape);
};
