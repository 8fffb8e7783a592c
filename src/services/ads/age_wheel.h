#pragma once
// The arithmetic of the age picker: rows for the ages 1 to 99 in a vertical
// list whose normalized position runs from 1 (top, age 1) to 0 (bottom, age
// 99), so that row i sits at the selection position at 1 - i / (n - 1).
// After a drag the list settles on the nearest row (a half goes to the even
// row). The age dialog's view drives its scroll view with these numbers.

#include <optional>

class AgeWheel {
  public:
    static constexpr int kFirstAge = 1;
    static constexpr int kLastAge = 99;
    static constexpr int kInitialAge = 21;
    // The settle glide, real seconds, cubic ease-out.
    static constexpr float kGlideSeconds = 0.5f;
    // Content movement per frame (UI units) below which an untouched list settles.
    static constexpr float kSettleMovement = 5.f;

    explicit AgeWheel(int rows = kLastAge - kFirstAge + 1) : rows_(rows) {}

    int rows() const { return rows_; }
    float step() const { return rows_ > 1 ? 1.f / static_cast<float>(rows_ - 1) : 1.f; }
    // The row at the selection position.
    int IndexAt(float position) const;
    int AgeAt(float position) const { return IndexAt(position) + kFirstAge; }
    // Where an untouched list glides to; none at or beyond either end.
    std::optional<float> SnapTarget(float position) const;
    float PositionOfAge(int age) const;

  private:
    int rows_;
};
