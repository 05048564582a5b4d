#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/value_kind.hpp"

#include <stdexcept>
#include <type_traits>

namespace rotfang {

namespace content_detail {

template <typename T>
Object* AsObject(T* pointer) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return pointer;
    } else {
        return dynamic_cast<Object*>(pointer);
    }
}

template <typename T>
bool IsA(Object& candidate) {
    return dynamic_cast<T*>(&candidate) != nullptr;
}

/// The asset at `path` from the library of the read, loading it on first use.
Object& LoadAssetFor(AssetLibrary& assets, const std::string& path, const Mark& mark);
[[noreturn]] void ThrowNotA(const Mark& mark, std::string_view path, const Object& found, std::string_view wanted);
[[noreturn]] void ThrowDangling(const Mark& mark, std::string_view path, std::string_view wanted);
void ExpectPath(const Node& node);

}  // namespace content_detail

/// A ref to a scene object or component is authored as its path from the object being read:
/// "Model/Head/Mouth", "../Panel". It is resolved once every object of the file has been built.
template <typename T>
struct ValueKind<Ref<T>> {
    static void Read(const Node& node, Ref<T>& value, ReadContext& context) {
        value.Reset();
        if (node.IsNull()) {
            return;
        }
        content_detail::ExpectPath(node);
        ReferenceResolver* resolver = context.Resolver();
        if (resolver == nullptr) {
            throw ContentError(node.GetMark(),
                               fmt::format("a {} in the scene can't be named from here", ReadableTypeName(typeid(T))));
        }
        context.Defer([&value, resolver, path = node.Text(), mark = node.GetMark()] {
            const ReferenceRequest request{path, typeid(T), &content_detail::IsA<T>, mark};
            Object* found = resolver->Resolve(request);
            if (found == nullptr) {
                content_detail::ThrowDangling(mark, path, ReadableTypeName(typeid(T)));
            }
            T* target = dynamic_cast<T*>(found);
            if (target == nullptr) {
                content_detail::ThrowNotA(mark, path, *found, ReadableTypeName(typeid(T)));
            }
            value = Ref<T>(target);
        });
    }

    static Node Write(const Ref<T>& value, WriteContext& /*context*/) {
        Object* object = content_detail::AsObject(value.Get());
        if (object == nullptr) {
            return Node::Null();
        }
        // Only stored records are written, and they hold ids, never objects of a scene.
        throw std::logic_error(fmt::format("{} lies in a scene, and no written text can name it", object->ToString()));
    }

    static void Copy(const Ref<T>& from, Ref<T>& to, CopyContext& context) {
        Object* original = content_detail::AsObject(from.Get());
        Object* mapped = original != nullptr ? context.Remap(original) : nullptr;
        T* target = mapped != nullptr ? dynamic_cast<T*>(mapped) : nullptr;
        if (mapped != nullptr && target == nullptr) {
            throw std::logic_error(
                fmt::format("the copy of {} is not a {}", original->ToString(), ReadableTypeName(typeid(T))));
        }
        to = Ref<T>(target);
    }
};

/// An asset is named by its path; it is loaded once every object of the file has been built, so that two
/// assets may name each other.
template <typename T>
struct ValueKind<AssetRef<T>> : AssignedValue<AssetRef<T>> {
    static void Read(const Node& node, AssetRef<T>& value, ReadContext& context) {
        value.Reset();
        if (node.IsNull()) {
            return;
        }
        content_detail::ExpectPath(node);
        AssetLibrary* assets = context.Assets();
        if (assets == nullptr) {
            throw ContentError(node.GetMark(), "assets can't be named from here");
        }
        context.Defer([&value, assets, path = node.Text(), mark = node.GetMark()] {
            Object& found = content_detail::LoadAssetFor(*assets, path, mark);
            T* asset = dynamic_cast<T*>(&found);
            if (asset == nullptr) {
                content_detail::ThrowNotA(mark, path, found, ReadableTypeName(typeid(T)));
            }
            value = AssetRef<T>(path, asset);
        });
    }

    static Node Write(const AssetRef<T>& value, WriteContext&) {
        return value.Path().empty() ? Node::Null() : Node::String(value.Path());
    }
};

}  // namespace rotfang
