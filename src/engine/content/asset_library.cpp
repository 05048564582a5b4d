/*
 * Lists the YAML files under a root folder and turns them into objects on demand. A load checks
 * the path against the list, reads the file and merges its bases, then creates an object of the
 * named type and fills in its fields. The merged document and the object are cached separately in
 * one entry, so a file can serve as a base without becoming an object. A ContentError from either
 * stage is cached too and thrown again on later requests. References between assets call back into
 * LoadObject while an outer load is still running.
 */
#include "engine/content/asset_library.hpp"

#include "engine/content/base_merge.hpp"
#include "engine/content/loaded_check.hpp"
#include "engine/content/nearest_name.hpp"
#include "engine/content/value_kind_ref.hpp"
#include "engine/content/yaml_reader.hpp"
#include "engine/core/frame_events.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

namespace rotfang {

namespace {

constexpr std::string_view Extension = ".yaml";
/// The key by which an asset file names its type.
constexpr std::string_view TypeKey = "type";

/// Paths are "Folder/Name": no file extension, and no way out of the root.
std::optional<std::string> PathFault(std::string_view path) {
    if (path.empty()) {
        return "an asset path can't be empty";
    }
    if (path.ends_with(Extension)) {
        return fmt::format("write the asset path '{}' without '{}'", path, Extension);
    }
    if (path.front() == '/' || path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) {
        return fmt::format("'{}' is not an asset path such as Enemies/Zombie", path);
    }
    // Empty parts catch doubled and trailing slashes: 'Enemies//Zombie' splits into 'Enemies', ''
    // and 'Zombie'. The '.' and '..' parts would give one file several names or leave the root.
    for (const auto part : std::views::split(path, '/')) {
        const std::string_view name(part.begin(), part.end());
        if (name.empty() || name == "." || name == "..") {
            return fmt::format("'{}' is not an asset path such as Enemies/Zombie", path);
        }
    }
    return std::nullopt;
}

}  // namespace

AssetLibrary::AssetLibrary(std::filesystem::path root, const TypeRegistry& types)
    : _root(std::move(root)), _types(types) {
    // The error_code overloads don't throw on file system errors: a missing root leaves the
    // library empty, and a failed step ends the walk with the paths found so far.
    std::error_code error;
    if (!std::filesystem::is_directory(_root, error)) {
        return;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(_root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == Extension) {
            std::filesystem::path relative = it->path().lexically_relative(_root);
            relative.replace_extension();
            // The generic form uses '/' on every platform, so Enemies/Zombie.yaml is listed as
            // 'Enemies/Zombie' on Windows too.
            _paths.push_back(relative.generic_string());
        }
    }
    // Exists does a binary search and depends on this order.
    std::ranges::sort(_paths);
}

AssetLibrary::~AssetLibrary() = default;

bool AssetLibrary::Exists(std::string_view path) const {
    return std::ranges::binary_search(_paths, path, std::less<>{});
}

std::vector<std::string> AssetLibrary::PathsIn(std::string_view folder) const {
    std::string prefix(folder);
    if (!prefix.empty() && !prefix.ends_with('/')) {
        // The slash keeps 'Enemies' from also matching 'EnemiesOld/Bat'. An empty folder stays an
        // empty prefix and matches every path.
        prefix += '/';
    }
    std::vector<std::string> paths;
    std::ranges::copy_if(_paths, std::back_inserter(paths),
                         [&prefix](const std::string& path) { return path.starts_with(prefix); });
    return paths;
}

std::filesystem::path AssetLibrary::FileOf(std::string_view path) const {
    return _root / (std::string(path) + std::string(Extension));
}

// Stands in as the place of an error when the caller has no mark of its own: the first line and
// column of the asset's file.
Mark AssetLibrary::FileMark(std::string_view path) const {
    return Mark{std::make_shared<const std::string>(FileOf(path).string()), 1, 1};
}

// Both checks run before an entry is made, so a bad path leaves nothing in the cache and each
// request reports its own place. Callers hold the returned reference while nested loads add
// entries, so the container must not move its elements.
AssetLibrary::Entry& AssetLibrary::EntryFor(std::string_view path, const Mark* from) {
    const Mark where = from != nullptr ? *from : FileMark(path);
    if (const std::optional<std::string> fault = PathFault(path)) {
        throw ContentError(where, *fault, true);
    }
    if (!Exists(path)) {
        throw ContentError(where, fmt::format("no asset '{}'{}", path, DidYouMean(path, _paths)), true);
    }
    const auto found = _entries.find(path);
    return found != _entries.end() ? found->second : _entries[std::string(path)];
}

const Node& AssetLibrary::Document(std::string_view path, const Mark* from) {
    Entry& entry = EntryFor(path, from);
    if (entry.document) {
        return *entry.document;
    }
    if (entry.documentError) {
        throw *entry.documentError;
    }
    // Still set from an outer call, so this file's bases lead back to it. The chain starts at the
    // repeated path, not at the first file opened: with c, a, b being merged and b naming a, the
    // message shows a -> b -> a.
    if (entry.merging) {
        std::string chain;
        const auto start = std::ranges::find(_merging, path);
        for (auto it = start; it != _merging.end(); ++it) {
            chain += *it + " -> ";
        }
        throw ContentError(from != nullptr ? *from : FileMark(path),
                           fmt::format("'base: {}' leads back to itself ({}{})", path, chain, path), true);
    }

    // Both have to be set before ExpandBases, which calls Document again for each base; the flag
    // detects a cycle and the stack supplies its text.
    entry.merging = true;
    _merging.emplace_back(path);
    try {
        Node document = ReadYamlFile(FileOf(path));
        ExpandBases(document, [this](const std::string& basePath, const Mark& mark) -> const Node& {
            return Document(basePath, &mark);
        });
        entry.document = std::move(document);
    } catch (const ContentError& error) {
        // Held back until the merging state is undone below. In a cycle each file on the way out
        // stores the error in turn, so asking for any of them later fails at once.
        entry.documentError = error;
    }
    entry.merging = false;
    _merging.pop_back();
    if (entry.documentError) {
        throw *entry.documentError;
    }
    return *entry.document;
}

Object& AssetLibrary::LoadObject(std::string_view path, const Mark* from) {
    Entry& entry = EntryFor(path, from);
    // While an asset is being built its object is already here, so that two assets may name each other.
    if (entry.object) {
        return *entry.object;
    }
    if (entry.objectError) {
        throw *entry.objectError;
    }
    try {
        // A copy, because the type key is removed below while the cached document must stay whole
        // for assets that use it as a base.
        Node document = Document(path, from);
        if (!document.IsMapping()) {
            throw ContentError(document.GetMark(),
                               fmt::format("an asset holds a mapping of its fields, found {}", document.KindName()),
                               true);
        }
        const Node* type = document.Find(TypeKey);
        // The file's own type wins; the library's default applies only when the key is absent.
        std::string typeName = type != nullptr ? type->Text() : _defaultType;
        if (typeName.empty()) {
            throw ContentError(document.GetMark(), fmt::format("the asset '{}' names no type; add 'type: ...'", path),
                               true);
        }
        const TypeEntry& typeEntry =
            _types.Entry(typeid(Object), typeName, type != nullptr ? type->GetMark() : document.GetMark());
        document.Remove(TypeKey);

        FrameEvents::Note(FrameEvents::Kind::AssetRead, path);
        // Stored before its fields are read, so an asset that refers back to this one gets the
        // object, still incomplete, instead of starting another load.
        entry.object.reset(static_cast<Object*>(typeEntry.create()));
        entry.object->SetName(std::string(path));
        ReadContext context(_types, this);
        typeEntry.fields->Read(typeEntry.toType(entry.object.get()), document, context);
        // Comes after all fields are read and before CheckLoaded, so the check sees resolved
        // references.
        context.ResolvePending();
        if (const auto* checked = dynamic_cast<const LoadedCheck*>(entry.object.get())) {
            checked->CheckLoaded(document);
        }
        _built++;
    } catch (const ContentError& error) {
        // Drops the half-filled object; otherwise the next request would return it as if it had
        // loaded.
        entry.object.reset();
        entry.objectError = error;
        throw;
    }
    return *entry.object;
}

void AssetLibrary::ThrowWrongType(std::string_view path, const Mark* from, const Object& found,
                                  std::string_view wanted) const {
    throw ContentError(from != nullptr ? *from : FileMark(path),
                       fmt::format("'{}' is a {}, not a {}", path, found.TypeName(), wanted), true);
}

namespace content_detail {

Object& LoadAssetFor(AssetLibrary& assets, const std::string& path, const Mark& mark) {
    return assets.LoadObject(path, &mark);
}

void ThrowNotA(const Mark& mark, std::string_view path, const Object& found, std::string_view wanted) {
    throw ContentError(mark, fmt::format("'{}' is a {}, not a {}", path, found.TypeName(), wanted));
}

void ThrowDangling(const Mark& mark, std::string_view path, std::string_view wanted) {
    throw ContentError(mark, fmt::format("dangling reference '{}': no {} there", path, wanted));
}

void ExpectPath(const Node& node) {
    if (!node.IsScalar()) {
        ThrowWrongKind(node, "a path");
    }
}

}  // namespace content_detail

}  // namespace rotfang
