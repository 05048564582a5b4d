#pragma once

#include <stdexcept>
#include <vector>

namespace rotfang {

/// A ring of a fixed number of slots with a write position. It counts what has been written until the
/// position first wraps, and the whole ring from then on; it walks its slots in slot order, not in the
/// order they were written.
template <typename T>
class CircularArray {
public:
    explicit CircularArray(int numItems) {
        if (numItems <= 0) {
            throw std::out_of_range("numItems can't be negative or 0.");
        }
        _items.resize(static_cast<size_t>(numItems));
    }

    /// The slot at the write position.
    T& Value() { return _items[static_cast<size_t>(_currentIndex)]; }
    const T& Value() const { return _items[static_cast<size_t>(_currentIndex)]; }
    void SetValue(T value) { Value() = std::move(value); }
    /// The same slot, through the range test.
    const T& CurrentValue() const { return (*this)[_currentIndex]; }
    void SetCurrentValue(T value) { (*this)[_currentIndex] = std::move(value); }

    /// Moves the write position on, wrapping to the first slot.
    void Next() {
        if (++_currentIndex == Length()) {
            _currentIndex = 0;
            _isLoaded = true;
        }
    }

    /// Slots written so far, or all once the ring has wrapped.
    int Count() const { return _isLoaded ? Length() : _currentIndex; }
    int Length() const { return static_cast<int>(_items.size()); }

    /// Any slot of the ring, written or not.
    T& operator[](int index) { return _items[Checked(index)]; }
    const T& operator[](int index) const { return _items[Checked(index)]; }

    /// Forgets what was written; the slots keep their values for the indexer.
    void Clear() {
        _currentIndex = 0;
        _isLoaded = false;
    }

    void SetAll(const T& value) {
        std::ranges::fill(_items, value);
        _currentIndex = 0;
        _isLoaded = true;
    }

    /// Slots 0 to `Count` - 1.
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.begin() + Count(); }

private:
    size_t Checked(int index) const {
        if (index < 0) {
            throw std::out_of_range("Indexer cannot be less than 0.");
        }
        if (index >= Length()) {
            throw std::out_of_range(
                "Indexer cannot be greater than or equal to the number of items in the collection.");
        }
        return static_cast<size_t>(index);
    }

    std::vector<T> _items;
    int _currentIndex = 0;
    bool _isLoaded = false;
};

}  // namespace rotfang
