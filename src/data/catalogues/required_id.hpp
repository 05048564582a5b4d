#pragma once

#include "engine/content/content_error.hpp"
#include "engine/content/node.hpp"
#include "toolkit/assets/identifiable_asset.hpp"

namespace rotfang {

/// Refuses an asset without an id: the player's record keys its entries by that id, so two such assets
/// would share one entry.
inline void RequireId(const IdentifiableAsset& asset, const Node& document) {
    if (asset.Id().IsEmpty()) {
        throw ContentError(document.GetMark(), "needs an id of its own, written once and never changed");
    }
}

}  // namespace rotfang
