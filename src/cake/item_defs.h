#pragma once
// The item definitions of the catalogue: one record per base, topping,
// ribbon, decoration, garnish, plate, table and background a cake can use.
// `id` is what cake descriptions store, `name` what people, lookups and
// thumbnails use (it is also the model's name inside its bundle), `bundle` the
// asset bundle holding the model. Filled from the catalogue pack and never
// changed at run time; Datas shares them read-only with every caller.

#include <memory>
#include <string>
#include <vector>

#include "base/range2.h"

// Size class of the item's icon in the palette and the item lists.
enum class ThumbnailSize { Max = 0, Large = 1, Medium = 2, Small = 3, Tiny = 4 };

class BaseDef {
  public:
    int id = 0;
    std::string name;
    std::string bundle;
    std::string shape;
    std::string set;
    ThumbnailSize thumbnailSize = ThumbnailSize::Max;
    bool hidden = false;
    std::vector<std::string> colorTags;

    BaseDef() = default;
    BaseDef(int id, std::string name, std::string bundle, std::string shape, std::string set,
            ThumbnailSize thumbnailSize, bool hidden, std::vector<std::string> colorTags)
        : id(id),
          name(std::move(name)),
          bundle(std::move(bundle)),
          shape(std::move(shape)),
          set(std::move(set)),
          thumbnailSize(thumbnailSize),
          hidden(hidden),
          colorTags(std::move(colorTags)) {}
};

class ToppingDef {
  public:
    int id = 0;
    std::string name;
    std::string bundle;
    std::string shape;
    std::string folder;
    std::string set;
    // A ribbon on a tier with this topping is widened by `thickness` + 1.
    float thickness = 0.f;
    bool clickThrough = false;
    ThumbnailSize thumbnailSize = ThumbnailSize::Max;
    bool hidden = false;

    ToppingDef() = default;
    ToppingDef(int id, std::string name, std::string bundle, std::string shape, std::string folder,
               std::string set, float thickness, bool clickThrough, ThumbnailSize thumbnailSize,
               bool hidden)
        : id(id),
          name(std::move(name)),
          bundle(std::move(bundle)),
          shape(std::move(shape)),
          folder(std::move(folder)),
          set(std::move(set)),
          thickness(thickness),
          clickThrough(clickThrough),
          thumbnailSize(thumbnailSize),
          hidden(hidden) {}
};

class RibbonDef {
  public:
    int id = 0;
    std::string name;
    std::string bundle;
    std::string shape;
    std::string set;
    // Allowed range of the ribbon's height offset.
    Tortavia::Range2 heightOffset;
    ThumbnailSize thumbnailSize = ThumbnailSize::Max;
    bool hidden = false;

    RibbonDef() = default;
    RibbonDef(int id, std::string name, std::string bundle, std::string shape, std::string set,
              Tortavia::Range2 heightOffset, ThumbnailSize thumbnailSize, bool hidden)
        : id(id),
          name(std::move(name)),
          bundle(std::move(bundle)),
          shape(std::move(shape)),
          set(std::move(set)),
          heightOffset(heightOffset),
          thumbnailSize(thumbnailSize),
          hidden(hidden) {}
};

class DecorDef {
  public:
    int id = 0;
    std::string name;
    std::string bundle;
    std::string folder;
    std::string set;
    bool noStacking = false;
    bool clickThrough = false;
    ThumbnailSize thumbnailSize = ThumbnailSize::Max;
    std::vector<std::string> searchTags;
    bool hidden = false;
    // Shown in the designer's item information.
    std::string group;

    DecorDef() = default;
    DecorDef(int id, std::string name, std::string bundle, std::string folder, std::string set,
             bool noStacking, bool clickThrough, ThumbnailSize thumbnailSize,
             std::vector<std::string> searchTags, bool hidden)
        : id(id),
          name(std::move(name)),
          bundle(std::move(bundle)),
          folder(std::move(folder)),
          set(std::move(set)),
          noStacking(noStacking),
          clickThrough(clickThrough),
          thumbnailSize(thumbnailSize),
          searchTags(std::move(searchTags)),
          hidden(hidden) {}
};

class GarnitureDef {
  public:
    int id = 0;
    std::string name;
    std::string bundle;
    std::string set;
    std::string shape;
    std::string folder;
    // Allowed height range on a tier of the garnish's own shape.
    Tortavia::Range2 heightOffset;
    bool clickThrough = false;
    ThumbnailSize thumbnailSize = ThumbnailSize::Max;
    bool hidden = false;
    // Further tier shapes the garnish may stand on.
    std::vector<std::string> compatibleShapes;
    // On a tier of another shape the garnish is adapted to it.
    bool fitToShape = false;
    std::vector<std::string> searchTags;

    GarnitureDef() = default;
    GarnitureDef(int id, std::string name, std::string bundle, std::string set, std::string shape,
                 std::string folder, Tortavia::Range2 heightOffset, bool clickThrough,
                 ThumbnailSize thumbnailSize, bool hidden,
                 std::vector<std::string> compatibleShapes, std::vector<std::string> searchTags)
        : id(id),
          name(std::move(name)),
          bundle(std::move(bundle)),
          set(std::move(set)),
          shape(std::move(shape)),
          folder(std::move(folder)),
          heightOffset(heightOffset),
          clickThrough(clickThrough),
          thumbnailSize(thumbnailSize),
          hidden(hidden),
          compatibleShapes(std::move(compatibleShapes)),
          searchTags(std::move(searchTags)) {}
};

class PlateDef {
  public:
    int id = 0;
    std::string name;
    std::string bundle;
    std::string set;
    ThumbnailSize thumbnailSize = ThumbnailSize::Max;
    bool hidden = false;

    PlateDef() = default;
    PlateDef(int id, std::string name, std::string bundle, std::string set,
             ThumbnailSize thumbnailSize, bool hidden)
        : id(id),
          name(std::move(name)),
          bundle(std::move(bundle)),
          set(std::move(set)),
          thumbnailSize(thumbnailSize),
          hidden(hidden) {}
};

class TableDef {
  public:
    int id = 0;
    std::string name;
    std::string set;
    std::string bundle;
    ThumbnailSize thumbnailSize = ThumbnailSize::Max;
    bool hidden = false;

    TableDef() = default;
    TableDef(int id, std::string name, std::string set, std::string bundle,
             ThumbnailSize thumbnailSize, bool hidden)
        : id(id),
          name(std::move(name)),
          set(std::move(set)),
          bundle(std::move(bundle)),
          thumbnailSize(thumbnailSize),
          hidden(hidden) {}
};

class BackgroundDef {
  public:
    int id = 0;
    std::string name;
    std::string bundle;
    std::string folder;
    std::string set;
    // The background needs a table; a tableless cake gets one.
    bool useTable = false;
    ThumbnailSize thumbnailSize = ThumbnailSize::Max;
    bool hidden = false;

    BackgroundDef() = default;
    BackgroundDef(int id, std::string name, std::string bundle, std::string folder, std::string set,
                  bool useTable, ThumbnailSize thumbnailSize, bool hidden)
        : id(id),
          name(std::move(name)),
          bundle(std::move(bundle)),
          folder(std::move(folder)),
          set(std::move(set)),
          useTable(useTable),
          thumbnailSize(thumbnailSize),
          hidden(hidden) {}
};

// A color or search tag: `name` is the key definitions list, `title` what the designer shows and
// searches.
class TagDef {
  public:
    std::string name;
    std::string title;

    TagDef() = default;
    TagDef(std::string name, std::string title) : name(std::move(name)), title(std::move(title)) {}
};

// One definition of one of four kinds, for the random challenge's item lists; the others are null.
struct DefSet {
    std::shared_ptr<const DecorDef> decorDef;
    std::shared_ptr<const ToppingDef> toppingDef;
    std::shared_ptr<const RibbonDef> ribbonDef;
    std::shared_ptr<const PlateDef> plateDef;

    explicit DefSet(std::shared_ptr<const DecorDef> def) : decorDef(std::move(def)) {}
    explicit DefSet(std::shared_ptr<const ToppingDef> def) : toppingDef(std::move(def)) {}
    explicit DefSet(std::shared_ptr<const RibbonDef> def) : ribbonDef(std::move(def)) {}
    explicit DefSet(std::shared_ptr<const PlateDef> def) : plateDef(std::move(def)) {}
};
