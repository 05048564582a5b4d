#pragma once

#include "engine/content/content_error.hpp"
#include "engine/content/node.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/ref.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rotfang {

/// The game's authored assets, found by path: "Attacks/AcidLob" is the file Attacks/AcidLob.yaml under the
/// root. A file names its type with `type:` (or takes it from its `base`), and is parsed, merged over its
/// base and built once; later loads give the same object.
class AssetLibrary {
public:
    AssetLibrary(std::filesystem::path root, const TypeRegistry& types);
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;
    ~AssetLibrary();

    const std::filesystem::path& Root() const { return _root; }
    const TypeRegistry& Types() const { return _types; }

    /// The type of files that name none (the scene layer's templates).
    void SetDefaultType(std::string typeName) { _defaultType = std::move(typeName); }

    bool Exists(std::string_view path) const;
    /// Every asset path under the root, sorted.
    const std::vector<std::string>& AllPaths() const { return _paths; }
    /// The asset paths in a folder and below it, sorted.
    std::vector<std::string> PathsIn(std::string_view folder) const;

    /// The asset's tree, with every `base` merged in. `from` is where the path was written, for errors.
    const Node& Document(std::string_view path, const Mark* from = nullptr);

    /// The built asset. Every fault is a `ContentError`, raised again on each later load of the path.
    Object& LoadObject(std::string_view path, const Mark* from = nullptr);

    template <typename T>
    T& Load(std::string_view path, const Mark* from = nullptr) {
        Object& object = LoadObject(path, from);
        T* asset = dynamic_cast<T*>(&object);
        if (asset == nullptr) {
            ThrowWrongType(path, from, object, ReadableTypeName(typeid(T)));
        }
        return *asset;
    }

    /// Every asset of type T in a folder and below it; assets of other types there are left alone.
    template <typename T>
    std::vector<T*> LoadFolder(std::string_view folder) {
        std::vector<T*> assets;
        for (const std::string& path : PathsIn(folder)) {
            if (T* asset = dynamic_cast<T*>(&LoadObject(path))) {
                assets.push_back(asset);
            }
        }
        return assets;
    }

    /// Every asset of type T built so far, by path.
    template <typename T>
    std::vector<T*> Loaded() const {
        std::vector<T*> assets;
        for (const auto& [path, entry] : _entries) {
            if (T* asset = dynamic_cast<T*>(entry.object.get())) {
                assets.push_back(asset);
            }
        }
        return assets;
    }
    /// How many assets have been built so far; it changes only when one more is.
    std::size_t BuiltCount() const { return _built; }

private:
    struct Entry {
        std::optional<Node> document;
        std::optional<ContentError> documentError;
        std::unique_ptr<Object> object;
        std::optional<ContentError> objectError;
        bool merging = false;
    };

    Entry& EntryFor(std::string_view path, const Mark* from);
    std::filesystem::path FileOf(std::string_view path) const;
    Mark FileMark(std::string_view path) const;
    [[noreturn]] void ThrowWrongType(std::string_view path, const Mark* from, const Object& found,
                                     std::string_view wanted) const;

    std::filesystem::path _root;
    const TypeRegistry& _types;
    std::string _defaultType;
    std::vector<std::string> _paths;
    std::map<std::string, Entry, std::less<>> _entries;
    std::vector<std::string> _merging;  ///< The chain of bases being merged, to name a loop.
    std::size_t _built = 0;
};

}  // namespace rotfang
