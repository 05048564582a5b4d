/*
 * Builds an asset's full tree from its own keys and the base it names. ExpandBases works from the
 * innermost mappings outwards, gets each base's document through the `source` callback and leaves
 * the merging to MergeOver.
 */
#include "engine/content/base_merge.hpp"

#include "engine/content/content_error.hpp"

namespace rotfang {

Node MergeOver(const Node& base, const Node& over) {
    if (!base.IsMapping() || !over.IsMapping()) {
        return over;
    }
    // Working on a copy leaves the base's tree as it was. Base keys keep their places and new ones
    // follow: {b: 3, c: 4} over {a: 1, b: 2} gives {a: 1, b: 3, c: 4}.
    Node merged = base;
    merged.SetMark(over.GetMark());
    for (const Node::Pair& pair : over.Pairs()) {
        Node* existing = merged.Find(pair.key.Text());
        if (existing != nullptr) {
            *existing = MergeOver(*existing, pair.value);
        } else {
            merged.Pairs().push_back(pair);
        }
    }
    return merged;
}

void ExpandBases(Node& node, const DocumentSource& source) {
    if (node.IsSequence()) {
        for (Node& item : node.Items()) {
            ExpandBases(item, source);
        }
        return;
    }
    if (!node.IsMapping()) {
        return;
    }
    for (Node::Pair& pair : node.Pairs()) {
        ExpandBases(pair.value, source);
    }
    const Node* base = node.Find(BaseKey);
    if (base == nullptr) {
        return;
    }
    if (!base->IsScalar() || base->IsNull()) {
        throw ContentError(base->GetMark(), "'base' names another asset by its path, such as Enemies/Zombie", true);
    }
    const Node& baseDocument = source(base->Text(), base->GetMark());
    // The own keys are copied out before `node` is overwritten, and `base` is dropped so that it
    // doesn't show up as a key of the result.
    Node own = node;
    own.Remove(BaseKey);
    node = MergeOver(baseDocument, own);
}

}  // namespace rotfang
