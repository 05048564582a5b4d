#pragma once

#include "engine/content/node.hpp"

namespace rotfang {

/// An asset that checks itself once its fields are read and its references resolved, for faults that
/// no single field can see (a transition to a state of the same file). A fault is a `ContentError` at its
/// place in the document.
class LoadedCheck {
public:
    virtual ~LoadedCheck() = default;
    virtual void CheckLoaded(const Node& document) const = 0;
};

}  // namespace rotfang
