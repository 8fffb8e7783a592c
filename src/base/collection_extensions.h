#pragma once
// Small generic utilities on the game's sequences and nested maps. "Equal" is
// the element type's own operator==. Arrays and lists are both std::vector
// here; the two names keep the functions grouped as their callers know them.

#include <algorithm>
#include <concepts>
#include <stdexcept>
#include <vector>

class ArrayExtension {
  public:
    template <class T, class U>
    requires(!std::predicate<U, const T&>) static bool Contains(const std::vector<T>& array,
                                                                const U& element) {
        return std::find(array.begin(), array.end(), element) != array.end();
    }
    template <class T, class Pred>
    requires std::predicate<Pred, const T&>
    static bool Contains(const std::vector<T>& array, Pred predicate) {
        return std::any_of(array.begin(), array.end(), predicate);
    }
    template <class T, class Pred>
    static bool Exists(const std::vector<T>& array, Pred match) {
        return std::any_of(array.begin(), array.end(), match);
    }

    template <class T>
    static std::vector<T> CreateExtendedArray(const std::vector<T>& array, const T& nextElement) {
        std::vector<T> out;
        out.reserve(array.size() + 1);
        out.insert(out.end(), array.begin(), array.end());
        out.push_back(nextElement);
        return out;
    }
    template <class T>
    static std::vector<T> CreateExtendedArray(const std::vector<T>& array,
                                              const std::vector<T>& secondArray) {
        std::vector<T> out;
        out.reserve(array.size() + secondArray.size());
        out.insert(out.end(), array.begin(), array.end());
        out.insert(out.end(), secondArray.begin(), secondArray.end());
        return out;
    }

    template <class T>
    static T FirstOrDefault(const std::vector<T>& array) {
        return array.empty() ? T{} : array.front();
    }
    template <class T>
    static T LastOrDefault(const std::vector<T>& array) {
        return array.empty() ? T{} : array.back();
    }

    // `index` must lie inside the array; std::out_of_range otherwise.
    template <class T>
    static std::vector<T> GetNewArrayWithoutElement(const std::vector<T>& array,
                                                    std::size_t index) {
        if (index >= array.size())
            throw std::out_of_range("GetNewArrayWithoutElement: index outside the array");
        std::vector<T> out;
        out.reserve(array.size() - 1);
        out.insert(out.end(), array.begin(), array.begin() + static_cast<std::ptrdiff_t>(index));
        out.insert(out.end(), array.begin() + static_cast<std::ptrdiff_t>(index) + 1, array.end());
        return out;
    }
};

class ListExtensions {
  public:
    // std::out_of_range when the list is empty.
    template <class T>
    static const T& First(const std::vector<T>& list) {
        return list.at(0);
    }
    template <class T>
    static const T& Last(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Last: the list is empty");
        return list.back();
    }
    template <class T>
    static T FirstOrDefault(const std::vector<T>& list) {
        return list.empty() ? T{} : list.front();
    }
    template <class T>
    static T LastOrDefault(const std::vector<T>& list) {
        return list.empty() ? T{} : list.back();
    }
    template <class T>
    static bool IsEmpty(const std::vector<T>& list) {
        return list.empty();
    }
    // std::out_of_range when the list is empty.
    template <class T>
    static void RemoveFirst(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("RemoveFirst: the list is empty");
        list.erase(list.begin());
    }
    template <class T>
    static void RemoveLast(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("RemoveLast: the list is empty");
        list.pop_back();
    }

    // The largest getter value; the first one met wins a tie; `defaultValue`
    // for an empty list, without calling the getter.
    template <class T, class Getter, class V>
    static V Max(const std::vector<T>& list, Getter getter, V defaultValue) {
        if (list.empty()) return defaultValue;
        V best = getter(list.front());
        for (std::size_t i = 1; i < list.size(); ++i) {
            V v = getter(list[i]);
            if (best < v) best = std::move(v);
        }
        return best;
    }
    template <class T, class Getter, class V>
    static V Min(const std::vector<T>& list, Getter getter, V defaultValue) {
        if (list.empty()) return defaultValue;
        V best = getter(list.front());
        for (std::size_t i = 1; i < list.size(); ++i) {
            V v = getter(list[i]);
            if (v < best) best = std::move(v);
        }
        return best;
    }

    // Same count and every element of `list` found somewhere in `other`;
    // multiplicity is not counted. A missing list compares unequal.
    template <class T>
    static bool SameElements(const std::vector<T>* list, const std::vector<T>* other) {
        if (!list || !other || list->size() != other->size()) return false;
        for (const T& e : *list)
            if (std::find(other->begin(), other->end(), e) == other->end()) return false;
        return true;
    }
    template <class T>
    static bool SameElements(const std::vector<T>& list, const std::vector<T>& other) {
        return SameElements(&list, &other);
    }
    template <class T>
    static bool SameSequence(const std::vector<T>* list, const std::vector<T>* other) {
        return list && other && *list == *other;
    }
    template <class T>
    static bool SameSequence(const std::vector<T>& list, const std::vector<T>& other) {
        return SameSequence(&list, &other);
    }
};

class DictionaryExtensions {
  public:
    // On a map of maps: the value under key1, then key2. False (and `value`
    // reset to its default) when either is missing.
    template <class Outer, class K1, class K2, class V>
    static bool TryGetSubValue(const Outer& dictionary, const K1& key1, const K2& key2, V& value) {
        if (auto inner = dictionary.find(key1); inner != dictionary.end()) {
            if (auto it = inner->second.find(key2); it != inner->second.end()) {
                value = it->second;
                return true;
            }
        }
        value = V{};
        return false;
    }
};
