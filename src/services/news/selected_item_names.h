#pragma once
// The names the error reporter gives for what the player had selected in a
// coloring level: the catalogue names of the palette's current selection, in
// report order (decoration, background, base, garnish, plate, table, ribbon,
// topping). Empty outside a coloring level and when nothing is selected.

#include <string>
#include <vector>

std::vector<std::string> SelectedItemNames();
