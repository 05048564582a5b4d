#pragma once

#include <utility>
#include <vector>

namespace rotfang {

/// Two equal arrays: one is read while the other is written, and a swap makes what was written
/// readable (nothing is copied or cleared).
template <typename T>
class PrimitiveDoubleBuffer {
public:
    explicit PrimitiveDoubleBuffer(int bufferSize)
        : _readBuffer(static_cast<size_t>(bufferSize)), _writeBuffer(static_cast<size_t>(bufferSize)) {}

    /// Reads the read buffer.
    const T& operator[](int index) const { return _readBuffer.at(static_cast<size_t>(index)); }
    /// Writes the write buffer.
    void Set(int index, T value) { _writeBuffer.at(static_cast<size_t>(index)) = std::move(value); }
    const T& GetWriteValue(int index) const { return _writeBuffer.at(static_cast<size_t>(index)); }

    void SwapBuffers() { std::swap(_readBuffer, _writeBuffer); }

private:
    std::vector<T> _readBuffer;
    std::vector<T> _writeBuffer;
};

}  // namespace rotfang
