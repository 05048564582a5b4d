#pragma once

#include "engine/content/content_error.hpp"
#include "engine/content/node.hpp"

#include <string>
#include <string_view>
#include <utility>

namespace rotfang {

/// An asset that checks itself once its fields are read and its references resolved, for faults that
/// no single field can see (a transition to a state of the same file). A fault is a `ContentError` at its
/// place in the document.
class LoadedCheck {
public:
    virtual ~LoadedCheck() = default;
    virtual void CheckLoaded(const Node& document) const = 0;
};

/// A fault that a load check found, placed at the document's field of that name, or at the document's
/// top when the file leaves the field out.
inline ContentError FieldError(const Node& document, std::string_view field, std::string message) {
    const Node* found = document.Find(field);
    return {found != nullptr ? found->GetMark() : document.GetMark(), std::move(message)};
}

}  // namespace rotfang
