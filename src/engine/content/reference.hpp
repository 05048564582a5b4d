#pragma once

#include "engine/content/mark.hpp"
#include "engine/core/ref.hpp"

#include <string>
#include <string_view>
#include <typeinfo>

namespace rotfang {

/// What a `Ref` field asks for: the path as written, the type it holds, and a test of whether an object
/// will do (a ref may name an interface, which only the field's own type can check).
struct ReferenceRequest {
    std::string_view path;
    const std::type_info& wanted;
    bool (*accepts)(Object& candidate);
    const Mark& mark;

    bool Accepts(Object& candidate) const { return accepts(candidate); }
};

/// Finds the objects that authored paths such as "Model/Head/Mouth" or "../Panel" name. The scene layer
/// gives one for each object whose fields are read, so that paths are taken from that object.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    /// The object the request names (for a component type, the component of that object), or null when
    /// there is none. It may throw `ContentError` for a better message.
    virtual Object* Resolve(const ReferenceRequest& request) = 0;
};

}  // namespace rotfang
