#pragma once
// IMatchable<T>: "the same item in the same look". The coloring game joins
// matching entries into one palette entry and the designer selects them
// together. Match is not an equality: it ignores placement and run-time state,
// and for color lists it need not be symmetric (see LayerInfoExtensions::IsMatching).

template <class T>
class IMatchable {
  public:
    virtual ~IMatchable() = default;
    // False for null.
    virtual bool Match(const T* other) const = 0;
};
