#pragma once

#include "engine/core/ref.hpp"

#include <string>

namespace rotfang {

/// A field that names an authored asset by its path, such as `attackData: Attacks/AcidLob`. The asset
/// lives in the `AssetLibrary` and is shared; copies of the field point at the same asset.
template <typename T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string path, T* asset) : _path(std::move(path)), _asset(asset) {}

    /// The path as authored, "Folder/Name".
    const std::string& Path() const { return _path; }
    T* Get() const { return _asset.Get(); }
    T* operator->() const { return _asset.operator->(); }
    T& operator*() const { return *_asset; }
    explicit operator bool() const { return static_cast<bool>(_asset); }

    void Reset() { *this = {}; }

private:
    std::string _path;
    Ref<T> _asset;
};

}  // namespace rotfang
