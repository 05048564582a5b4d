#pragma once

#include "engine/content/reference.hpp"

#include <functional>
#include <vector>

namespace rotfang {

class TypeRegistry;
class AssetLibrary;

/// Which text a read or a write is of. Authored files name enumeration values and replace lists and maps;
/// the JSON of stored records writes enumeration values as numbers, reads lists and maps into what the
/// object already holds, passes over keys it does not know and tags polymorphic values with "$type".
enum class TextForm { Authored, Stored };

/// The state of one read: where types and assets come from, who resolves scene paths, and the
/// references waiting until every object of the file has been built.
class ReadContext {
public:
    explicit ReadContext(const TypeRegistry& types, AssetLibrary* assets = nullptr) : _types(types), _assets(assets) {}
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    const TypeRegistry& Types() const { return _types; }
    AssetLibrary* Assets() const { return _assets; }

    /// Resolves the paths of refs read from now on; null when refs can't be used here.
    void SetResolver(ReferenceResolver* resolver) { _resolver = resolver; }
    ReferenceResolver* Resolver() const { return _resolver; }

    void SetForm(TextForm form) { _form = form; }
    bool IsStored() const { return _form == TextForm::Stored; }

    /// Keeps a step for the end of the read. The values it fills must not move until then.
    void Defer(std::function<void()> step) { _pending.push_back(std::move(step)); }
    /// Runs every kept step in the order read; the first failure throws.
    void ResolvePending();

private:
    const TypeRegistry& _types;
    AssetLibrary* _assets;
    ReferenceResolver* _resolver = nullptr;
    TextForm _form = TextForm::Authored;
    std::vector<std::function<void()>> _pending;
};

/// The state of one write of fields to a tree.
class WriteContext {
public:
    explicit WriteContext(const TypeRegistry& types) : _types(types) {}

    const TypeRegistry& Types() const { return _types; }

    void SetForm(TextForm form) { _form = form; }
    bool IsStored() const { return _form == TextForm::Stored; }

private:
    const TypeRegistry& _types;
    TextForm _form = TextForm::Authored;
};

/// The state of one copy. A ref into what is being copied must point into the copy; `Remap` says where.
class CopyContext {
public:
    explicit CopyContext(const TypeRegistry& types) : _types(types) {}
    CopyContext(const CopyContext&) = delete;
    CopyContext& operator=(const CopyContext&) = delete;
    virtual ~CopyContext() = default;

    const TypeRegistry& Types() const { return _types; }
    /// The copy's counterpart of `original`; by default refs keep pointing where they did.
    virtual Object* Remap(Object* original) { return original; }

private:
    const TypeRegistry& _types;
};

}  // namespace rotfang
