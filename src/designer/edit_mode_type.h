#pragma once
// What the designer's mode tabs switch between; the values are stored, so they stay fixed.

#include <cstdint>

enum class EditModeType : int32_t {
    None = -1,
    Base = 0,
    Topping = 1,
    Decor = 2,
    Ribbon = 3,
    Layers = 4,
    Powder = 5,
    Particles = 6,
    Plate = 7,
    Background = 8,
    Garniture = 9,
    Table = 10,
};
