/*
 * Compares two parsed JSON trees depth first and returns the path and nature of the first
 * difference it meets, or an empty string when they agree. Each level checks kind, then scalar
 * content or size, and only then recurses into the members with a longer path.
 */
#include "tests/data/record/record_fixture.hpp"

#include <fmt/format.h>

namespace rotfang::test {

namespace {

/// Texts and quoted strings are one kind; numbers keep the digits they were written with.
bool SameScalar(const Node& a, const Node& b) {
    // Text alone is not enough: a quoted "5" and a number 5 share it, and 1.0 differs from 1.
    return a.IsNull() == b.IsNull() && a.IsQuoted() == b.IsQuoted() && a.Text() == b.Text();
}

}  // namespace

std::string TreeDifference(const Node& expected, const Node& actual, const std::string& path) {
    if (expected.GetKind() != actual.GetKind()) {
        return fmt::format("{}: {} against {}", path, expected.KindName(), actual.KindName());
    }
    if (expected.IsScalar()) {
        return SameScalar(expected, actual) ? ""
                                            : fmt::format("{}: {} against {}", path, expected.Text(), actual.Text());
    }
    if (expected.Size() != actual.Size()) {
        return fmt::format("{}: {} members against {}", path, expected.Size(), actual.Size());
    }
    if (expected.IsSequence()) {
        for (size_t i = 0; i < expected.Size(); ++i) {
            std::string difference =
                TreeDifference(expected.Items()[i], actual.Items()[i], fmt::format("{}[{}]", path, i));
            if (!difference.empty()) {
                return difference;
            }
        }
        return "";
    }
    // Sizes are equal by now, so looking up the expected keys alone also exposes an extra key in
    // actual.
    for (const Node::Pair& pair : expected.Pairs()) {
        const Node* other = actual.Find(pair.key.Text());
        if (other == nullptr) {
            return fmt::format("{}.{}: missing", path, pair.key.Text());
        }
        std::string difference = TreeDifference(pair.value, *other, fmt::format("{}.{}", path, pair.key.Text()));
        if (!difference.empty()) {
            return difference;
        }
    }
    return "";
}

}  // namespace rotfang::test
