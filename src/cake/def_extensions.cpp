/*
 * Builds the server paths of prefab and thumbnail bundles and orders the eight item kinds for
 * lists. The public overloads only choose a kind's folder or sort direction; the path layout and
 * the ordering rule sit in three helpers in the unnamed namespace, so a change there reaches every
 * kind.
 */
#include "cake/def_extensions.h"

#include <engine/text/unicode.h>

#include <algorithm>

namespace {

// The platform folder is DefExtensions::platform; it is spelled out in the paths so that they
// read as the server lays them out.
std::string PrefabUrl(std::string_view kindFolder, const std::string& bundle) {
    // The folder must end in a slash, as none is added: "Prefabs/Bases/" with bundle "oak" gives
    // "Prefabs/Bases/oak/android/oak.bundle".
    return std::string(kindFolder) + bundle + "/android/" + bundle + ".bundle";
}

// Built from the item's name, not its bundle, so items that share one prefab bundle still have
// separate thumbnails. The "_th" goes on both the folder and the file: "oak" under
// "Thumbnails/Bases/" gives "Thumbnails/Bases/oak_th/android/oak_th.bundle".
std::string ThumbnailUrl(std::string_view kindFolder, const std::string& name) {
    return std::string(kindFolder) + name + "_th/android/" + name + "_th.bundle";
}

template <class Def>
int CompareDefs(const Def& left, const Def& right, bool descending) {
    // Decided before the direction is applied, so hidden items stay last in descending lists too.
    if (left.hidden != right.hidden) return left.hidden ? 1 : -1;
    const int byName = engine::CollationCompare(left.name, right.name);
    // Only the name order is turned round: of visible "Apple" and "Berry", "Berry" leads when
    // descending. Equal names with equal visibility give 0, so their relative order is left to the
    // sort used.
    return descending ? -byName : byName;
}

}  // namespace

std::string DefExtensions::MakePrefabBundleUrl(const BaseDef& def) {
    return PrefabUrl("Prefabs/Bases/", def.bundle);
}
std::string DefExtensions::MakePrefabBundleUrl(const ToppingDef& def) {
    return PrefabUrl("Prefabs/Toppings/", def.bundle);
}
std::string DefExtensions::MakePrefabBundleUrl(const RibbonDef& def) {
    return PrefabUrl("Prefabs/Ribbons/", def.bundle);
}
std::string DefExtensions::MakePrefabBundleUrl(const DecorDef& def) {
    return PrefabUrl("Prefabs/Decors/", def.bundle);
}
std::string DefExtensions::MakePrefabBundleUrl(const GarnitureDef& def) {
    return PrefabUrl("Prefabs/Garnitures/", def.bundle);
}
std::string DefExtensions::MakePrefabBundleUrl(const PlateDef& def) {
    return PrefabUrl("Prefabs/Plates/", def.bundle);
}
std::string DefExtensions::MakePrefabBundleUrl(const TableDef& def) {
    return PrefabUrl("Prefabs/Tables/", def.bundle);
}
std::string DefExtensions::MakePrefabBundleUrl(const BackgroundDef& def) {
    return PrefabUrl("Prefabs/Backgrounds/", def.bundle);
}

std::string DefExtensions::MakeThumbnailBundleUrl(const BaseDef& def) {
    return ThumbnailUrl("Thumbnails/Bases/", def.name);
}
std::string DefExtensions::MakeThumbnailBundleUrl(const ToppingDef& def) {
    return ThumbnailUrl("Thumbnails/Toppings/", def.name);
}
std::string DefExtensions::MakeThumbnailBundleUrl(const RibbonDef& def) {
    return ThumbnailUrl("Thumbnails/Ribbons/", def.name);
}
std::string DefExtensions::MakeThumbnailBundleUrl(const DecorDef& def) {
    return ThumbnailUrl("Thumbnails/Decors/", def.name);
}
std::string DefExtensions::MakeThumbnailBundleUrl(const GarnitureDef& def) {
    return ThumbnailUrl("Thumbnails/Garnitures/", def.name);
}
std::string DefExtensions::MakeThumbnailBundleUrl(const PlateDef& def) {
    return ThumbnailUrl("Thumbnails/Plates/", def.name);
}
std::string DefExtensions::MakeThumbnailBundleUrl(const TableDef& def) {
    return ThumbnailUrl("Thumbnails/Tables/", def.name);
}
std::string DefExtensions::MakeThumbnailBundleUrl(const BackgroundDef& def) {
    return ThumbnailUrl("Thumbnails/Backgrounds/", def.name);
}

// Like its siblings, this returns a three-way int, not a bool. A std::sort predicate has to test
// for a result below 0, because any nonzero value, positive ones included, would otherwise count
// as "comes first".
int DefExtensions::CompareBases(const BaseDef& l, const BaseDef& r) {
    return CompareDefs(l, r, false);
}
int DefExtensions::CompareToppings(const ToppingDef& l, const ToppingDef& r) {
    // Descending, as for ribbons and decorations below; the other five kinds pass false.
    return CompareDefs(l, r, true);
}
int DefExtensions::CompareRibbons(const RibbonDef& l, const RibbonDef& r) {
    return CompareDefs(l, r, true);
}
int DefExtensions::CompareDecors(const DecorDef& l, const DecorDef& r) {
    return CompareDefs(l, r, true);
}
int DefExtensions::CompareGarnitures(const GarnitureDef& l, const GarnitureDef& r) {
    return CompareDefs(l, r, false);
}
int DefExtensions::ComparePlates(const PlateDef& l, const PlateDef& r) {
    return CompareDefs(l, r, false);
}
int DefExtensions::CompareTables(const TableDef& l, const TableDef& r) {
    return CompareDefs(l, r, false);
}
int DefExtensions::CompareBackgrounds(const BackgroundDef& l, const BackgroundDef& r) {
    return CompareDefs(l, r, false);
}

// The own shape is tested first, so it need not appear in the compatible list, and an empty list
// leaves just that shape. Names must match exactly.
bool DefExtensions::CanBeUsedWithShape(const GarnitureDef& garnitureDef, std::string_view shape) {
    return garnitureDef.shape == shape ||
           std::find(garnitureDef.compatibleShapes.begin(), garnitureDef.compatibleShapes.end(),
                     shape) != garnitureDef.compatibleShapes.end();
}
