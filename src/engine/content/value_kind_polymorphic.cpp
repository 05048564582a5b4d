#include "engine/content/value_kind_polymorphic.hpp"

namespace rotfang::content_detail {

TypedNode SplitTypedNode(const Node& node, std::string_view baseName) {
    if (node.IsScalar() && !node.IsNull()) {
        return {&node, nullptr};
    }
    if (node.IsMapping() && node.Size() == 1) {
        return {&node.Pairs().front().key, &node.Pairs().front().value};
    }
    throw ContentError(
        node.GetMark(),
        fmt::format("expected a {} as its type name, or as one type name with its fields "
                    "({{Name: {{...}}}}), found {}",
                    baseName, node.IsMapping() ? fmt::format("{} keys", node.Size()) : std::string(node.KindName())));
}

Node StoredTypeName(const Node& node, std::string_view baseName) {
    const Node* tag = node.IsMapping() ? node.Find(StoredTypeKey) : nullptr;
    if (tag == nullptr || !tag->IsScalar() || tag->IsNull()) {
        throw ContentError(node.GetMark(), fmt::format("expected a {} with its \"{}\"", baseName, StoredTypeKey));
    }
    // "Name, Module": only the name picks the type.
    const std::string& text = tag->Text();
    return Node::Scalar(text.substr(0, text.find(',')), Node::ScalarKind::Quoted, tag->GetMark());
}

}  // namespace rotfang::content_detail
