/*
 * Finds the type name in a node that holds a polymorphic value, once for authored files and once
 * for stored records. ReadPolymorphic calls one of the two, looks the name up in the type registry
 * and then reads the fields.
 */
#include "engine/content/value_kind_polymorphic.hpp"

#include <fmt/ranges.h>

#include <string>
#include <vector>

namespace rotfang::content_detail {

// The result points into `node`, which must outlive it. For a bare name `fields` is null, and the
// caller has to put an empty node in its place.
TypedNode SplitTypedNode(const Node& node, std::string_view baseName) {
    if (node.IsScalar() && !node.IsNull()) {
        return {&node, nullptr};
    }
    if (node.IsMapping() && node.Size() == 1) {
        return {&node.Pairs().front().key, &node.Pairs().front().value};
    }
    // Two names are most often a base's type merged beside the one a file gives in its place.
    std::string found(node.KindName());
    // Listing the keys makes such a merge visible: a mapping with the names A and B is reported as
    // "2 keys (A, B)".
    if (node.IsMapping()) {
        std::vector<std::string> names;
        for (const Node::Pair& pair : node.Pairs()) {
            names.push_back(pair.key.Text());
        }
        found = fmt::format("{} keys ({})", node.Size(), fmt::join(names, ", "));
    }
    throw ContentError(node.GetMark(),
                       fmt::format("expected a {} as its type name, or as one type name with its fields "
                                   "({{Name: {{...}}}}), found {}",
                                   baseName, found));
}

Node StoredTypeName(const Node& node, std::string_view baseName) {
    const Node* tag = node.IsMapping() ? node.Find(StoredTypeKey) : nullptr;
    if (tag == nullptr || !tag->IsScalar() || tag->IsNull()) {
        throw ContentError(node.GetMark(), fmt::format("expected a {} with its \"{}\"", baseName, StoredTypeKey));
    }
    // "Name, Module": only the name picks the type.
    const std::string& text = tag->Text();
    // "Door, Rotfang" gives "Door"; without a comma, find returns npos and the whole text is the
    // name. The tag's mark goes along so that an unknown type is reported at the tag.
    return Node::Scalar(text.substr(0, text.find(',')), Node::ScalarKind::Quoted, tag->GetMark());
}

}  // namespace rotfang::content_detail
