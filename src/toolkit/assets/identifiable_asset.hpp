#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/guid.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rotfang {

/// An authored data asset with a persistent id, by which catalogues find it and stored records key their
/// maps, so that renaming or moving the asset never breaks a saved game.
class IdentifiableAsset : public Object {
public:
    static void Describe(Fields<IdentifiableAsset>& fields) { fields.Add("id", &IdentifiableAsset::_id); }

    const Guid& Id() const { return _id; }

private:
    Guid _id;
};

/// The content check's rule for ids: every identifiable asset has one, and no two share it. Add it to the
/// content system's library checks.
std::vector<ContentError> CheckIdentifiableAssetIds(AssetLibrary& assets);

/// Something filed under a key of its own kind.
template <typename K>
class IResource {
public:
    virtual ~IResource() = default;
    virtual K Type() const = 0;
};

namespace resource_detail {

template <typename K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) {
        return std::string(EnumName(key));
    } else {
        return fmt::format("{}", key);
    }
}

}  // namespace resource_detail

/// Every asset of type T under a folder, filed under its own `Type()`.
template <typename K, typename T>
    requires std::is_base_of_v<IResource<K>, T>
class AssetResourceManager {
public:
    explicit AssetResourceManager(std::string_view resourceDirectory) {
        AssetLibrary& assets = ContentSystem::Current().Assets();
        _templates = FileAll(resourceDirectory,
                             [&assets, resourceDirectory] { return assets.LoadFolder<T>(resourceDirectory); });
    }

    /// The asset filed under the key, or null.
    T* GetData(const K& key) const {
        if (!_templates) {
            return nullptr;
        }
        const auto found = _templates->find(key);
        return found == _templates->end() ? nullptr : found->second;
    }

private:
    template <typename Load>
    static std::optional<std::map<K, T*>> FileAll(std::string_view directory, Load load) {
        const std::vector<T*> loaded = load();
        const std::string managerName = ReadableTypeName(typeid(AssetResourceManager));
        if (loaded.empty()) {
            Log::Error("No {} was found under {}", ReadableTypeName(typeid(T)), directory);
            return std::nullopt;
        }
        std::map<K, T*> filed;
        for (T* item : loaded) {
            const K key = item->Type();
            if (!filed.try_emplace(key, item).second) {
                Log::Error("{} already has key of type {}", managerName, resource_detail::KeyText(key));
            }
        }
        return filed;
    }

    std::optional<std::map<K, T*>> _templates;
};

/// Every template under a folder whose object carries a component C, filed under the component's `Type()`.
template <typename K, typename C>
    requires(std::is_base_of_v<IResource<K>, C> && std::is_base_of_v<Component, C>)
class ResourceManager {
public:
    explicit ResourceManager(std::string_view resourceDirectory) {
        AssetLibrary& assets = ContentSystem::Current().Assets();
        const std::string managerName = ReadableTypeName(typeid(ResourceManager));
        std::vector<std::pair<Template*, const C*>> loaded;
        for (Template* found : assets.LoadFolder<Template>(resourceDirectory)) {
            if (const C* component = found->Prototype(assets).template GetComponent<C>()) {
                loaded.emplace_back(found, component);
            }
        }
        if (loaded.empty()) {
            Log::Error("No {} was found under {}", ReadableTypeName(typeid(C)), resourceDirectory);
            return;
        }
        _templates.emplace();
        for (const auto& [found, component] : loaded) {
            const K key = component->Type();
            if (!_templates->try_emplace(key, Entry{found, component}).second) {
                Log::Error("{} already has key of type {}", managerName, resource_detail::KeyText(key));
            }
        }
    }

    /// The template's component (on its prototype, which never runs), or null.
    const C* GetTemplate(const K& key) const {
        const Entry* entry = Find(key);
        return entry == nullptr ? nullptr : entry->component;
    }

    /// The component on a new copy of the key's template, or null (making nothing) for a key without one.
    C* Instantiate(const K& key, const Placement& placement = {}) const {
        const Entry* entry = Find(key);
        if (entry == nullptr) {
            return nullptr;
        }
        return entry->asset->Instantiate(ContentSystem::Current().Assets(), placement).template GetComponent<C>();
    }

private:
    struct Entry {
        Template* asset;
        const C* component;
    };

    const Entry* Find(const K& key) const {
        if (!_templates) {
            return nullptr;
        }
        const auto found = _templates->find(key);
        return found == _templates->end() ? nullptr : &found->second;
    }

    std::optional<std::map<K, Entry>> _templates;
};

}  // namespace rotfang
