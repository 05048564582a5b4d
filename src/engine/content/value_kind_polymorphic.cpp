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

}  // namespace rotfang::content_detail
