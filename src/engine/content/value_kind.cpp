/*
 * Turns the text of scalar nodes into C++ values and reports what doesn't fit as a ContentError at
 * the node's mark. The number and flag readers first pass the node through ExpectBareScalar, then
 * parse the whole text, so trailing characters are refused. Most mismatches end in ThrowWrongKind,
 * which says what was expected and what was found; numbers outside an integer type's limits get a
 * message with the range instead.
 */
#include "engine/content/value_kind.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace rotfang::content_detail {

namespace {

// A null scalar falls through to KindName and is described as "nothing"; other scalars show their
// text, as in "expected a whole number, found quoted text '5'".
std::string Describe(const Node& node) {
    if (node.IsScalar() && !node.IsNull()) {
        return fmt::format("{} '{}'", node.IsQuoted() ? "quoted text" : "text", node.Text());
    }
    return std::string(node.KindName());
}

}  // namespace

void ThrowWrongKind(const Node& node, std::string_view expected) {
    throw ContentError(node.GetMark(), fmt::format("expected {}, found {}", expected, Describe(node)));
}

// Returns the same node so that callers can go straight on to its text. Null is refused too, so an
// empty value never reads as 0 or false.
const Node& ExpectBareScalar(const Node& node, std::string_view expected) {
    if (!node.IsScalar() || node.IsNull() || node.GetScalarKind() == Node::ScalarKind::Quoted ||
        node.GetScalarKind() == Node::ScalarKind::String) {
        ThrowWrongKind(node, expected);
    }
    return node;  // NOLINT(bugprone-return-const-ref-from-parameter): the node outlives the reading of it
}

std::int64_t ReadSigned(const Node& node, std::int64_t min, std::int64_t max, std::string_view typeName) {
    const std::string& text = ExpectBareScalar(node, "a whole number").Text();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing is done in 64 bits and the narrower limits are applied afterwards: for a type that
    // ends at 127, "200" parses and then fails here. The value is compared only after a successful
    // parse, since a failed one leaves it at 0.
    if (error == std::errc::result_out_of_range || (error == std::errc() && (value < min || value > max))) {
        throw ContentError(node.GetMark(),
                           fmt::format("{} is out of range for {} ({} to {})", text, typeName, min, max));
    }
    // "1.5" parses as 1 and stops at the point, so the end has to be checked as well as the error.
    if (error != std::errc() || end != text.data() + text.size()) {
        ThrowWrongKind(node, "a whole number");
    }
    return value;
}

std::uint64_t ReadUnsigned(const Node& node, std::uint64_t max, std::string_view typeName) {
    const std::string& text = ExpectBareScalar(node, "a whole number").Text();
    // from_chars takes no minus sign for an unsigned type, so without this test "-5" would be
    // reported as not being a whole number rather than as out of range.
    if (!text.empty() && text[0] == '-') {
        throw ContentError(node.GetMark(), fmt::format("{} is out of range for {} (0 to {})", text, typeName, max));
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range || (error == std::errc() && value > max)) {
        throw ContentError(node.GetMark(), fmt::format("{} is out of range for {} (0 to {})", text, typeName, max));
    }
    if (error != std::errc() || end != text.data() + text.size()) {
        ThrowWrongKind(node, "a whole number");
    }
    return value;
}

// The floating-point ValueKind calls this only for quoted nodes in stored records; the spelling
// must match exactly.
double ReadStoredSpecialNumber(const Node& node) {
    if (node.Text() == "NaN") {
        return NAN;
    }
    if (node.Text() == "Infinity") {
        return std::numeric_limits<double>::infinity();
    }
    if (node.Text() == "-Infinity") {
        return -std::numeric_limits<double>::infinity();
    }
    ThrowWrongKind(node, "a number");
}

double ReadNumber(const Node& node) {
    const std::string& text = ExpectBareScalar(node, "a number").Text();
    if (text == ".inf" || text == "+.inf") {
        return std::numeric_limits<double>::infinity();
    }
    if (text == "-.inf") {
        return -std::numeric_limits<double>::infinity();
    }
    if (text == ".nan") {
        return NAN;
    }
    // from_chars refuses a leading plus, so it is stepped over: "+1.5" reads as 1.5.
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // from_chars also understands the word "nan", which is turned down here so that ".nan" is the
    // one authored spelling. A number too large for a double, such as 1e999, fails here as well.
    if (error != std::errc() || end != text.data() + text.size() || std::isnan(value)) {
        ThrowWrongKind(node, "a number");
    }
    return value;
}

bool ReadBool(const Node& node) {
    const std::string& text = ExpectBareScalar(node, "true or false").Text();
    if (text == "true" || text == "True") {
        return true;
    }
    if (text == "false" || text == "False") {
        return false;
    }
    // Other spellings, such as "yes" or "TRUE", are errors.
    ThrowWrongKind(node, "true or false");
}

std::string ReadText(const Node& node) {
    if (!node.IsScalar()) {
        ThrowWrongKind(node, "text");
    }
    // A bare ~ or null gives an empty string, while a quoted "null" gives those four letters. Bare
    // numbers and flags are taken as written, so 12 reads as "12".
    return node.IsNull() && !node.IsQuoted() ? std::string() : node.Text();
}

void ReadNumbers(const Node& node, std::span<float> numbers) {
    // The length is checked before anything is written to the span.
    if (!node.IsSequence() || node.Size() != numbers.size()) {
        ThrowWrongKind(node, fmt::format("a sequence of {} numbers", numbers.size()));
    }
    for (size_t i = 0; i < numbers.size(); ++i) {
        // A bad item throws at its own mark, with the items before it already stored.
        numbers[i] = static_cast<float>(ReadNumber(node.Items()[i]));
    }
}

Node WriteNumbers(std::span<const float> numbers) {
    Node sequence = Node::Sequence();
    for (const float number : numbers) {
        // Picks the float overload, which keeps the short text of each number.
        sequence.Push(Node::Float(number));
    }
    return sequence;
}

void ThrowUnknownName(const Node& node, std::string_view kind, std::span<const std::string> names) {
    throw ContentError(node.GetMark(),
                       fmt::format("unknown {} '{}'{}", kind, node.Text(), DidYouMean(node.Text(), names)));
}

}  // namespace rotfang::content_detail
