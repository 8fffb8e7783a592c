#pragma once
// The eight kinds of colorable part of a live cake, and one way to try them in
// turn. The coloring level handles a part by its kind (the palette entry it
// counts on, the flags that save it); every search tries the kinds in the
// same order, so that a piece under a decoration that stands on a tier is the
// decoration's.

#include <type_traits>

class CakeBackground;
class CakeBase;
class CakeDecor;
class CakeGarniture;
class CakePlate;
class CakeRibbon;
class CakeTable;
class CakeTopping;

namespace PartKinds {

template <class... Parts>
struct List {};

using All = List<CakeDecor, CakeBase, CakeTopping, CakeRibbon, CakeGarniture, CakePlate, CakeTable, CakeBackground>;

// Asks `find` for a part of each kind in turn (it takes a std::type_identity of the kind and gives
// a pointer to one, or null) and hands the first one it gives to `visit`. Returns whether there was one.
template <class Find, class Visit, class... Parts>
bool First(List<Parts...>, Find&& find, Visit&& visit) {
    return ([&] {
        Parts* part = find(std::type_identity<Parts>{});
        if (!part) return false;
        visit(*part);
        return true;
    }() || ...);
}

template <class Find, class Visit>
bool First(Find&& find, Visit&& visit) {
    return First(All{}, find, visit);
}

}  // namespace PartKinds
