/*
 * Turns rotations, colours, curves, times and ids into nodes and back. Each Read checks the shape
 * of the node first and then its content, and throws a ContentError with the place in the file
 * when either is wrong. The Write functions produce the same forms that Read accepts, so written
 * text can be read again.
 */
#include "engine/content/value_kind_math.hpp"

#include <array>

namespace rotfang {

namespace {

/// Numbers in a key written with its tangents.
constexpr size_t FullKeySize = 4;
constexpr size_t ShortKeySize = 2;

// Null is refused separately because it passes as a scalar too. The text is returned by reference
// into the node and must not be used after the node is gone.
const std::string& ScalarText(const Node& node, std::string_view expected) {
    if (!node.IsScalar() || node.IsNull()) {
        content_detail::ThrowWrongKind(node, expected);
    }
    return node.Text();
}

}  // namespace

void ValueKind<Quat>::Read(const Node& node, Quat& value, ReadContext&) {
    Vec3 degrees{0};
    if (!node.IsSequence() || node.Size() != 3) {
        content_detail::ThrowWrongKind(node, "Euler angles in degrees, [x, y, z]");
    }
    content_detail::ReadNumbers(node, std::span<float>(&degrees[0], 3));
    value = Euler(degrees);
}

// A quaternion doesn't remember the angles it was made from, so the numbers written can differ
// from those in the file while standing for the same rotation.
Node ValueKind<Quat>::Write(const Quat& value, WriteContext&) {
    const Vec3 degrees = EulerAngles(value);
    return content_detail::WriteNumbers(std::span<const float>(&degrees[0], 3));
}

void ValueKind<Color>::Read(const Node& node, Color& value, ReadContext&) {
    // An unquoted #FFC629 is a comment to YAML and leaves the value empty, so it fails here as
    // null; the hint about quotes is meant for that case.
    const std::string& text = ScalarText(node, "a colour in quotes such as \"#FFC629\" (a bare # starts a comment)");
    const std::optional<Color> color = Color::FromHex(text);
    if (!color) {
        throw ContentError(node.GetMark(),
                           fmt::format("'{}' is not a colour; write \"#RRGGBB\" or \"#RRGGBBAA\" in hex", text));
    }
    value = *color;
}

Node ValueKind<Color>::Write(const Color& value, WriteContext&) {
    return Node::String(value.ToHex());
}

void ValueKind<Curve>::Read(const Node& node, Curve& value, ReadContext&) {
    if (!node.IsSequence()) {
        content_detail::ThrowWrongKind(node, "a sequence of keys [time, value]");
    }
    std::vector<Curve::Key> keys;
    keys.reserve(node.Size());
    for (const Node& item : node.Items()) {
        if (!item.IsSequence() || (item.Size() != ShortKeySize && item.Size() != FullKeySize)) {
            content_detail::ThrowWrongKind(item, "a key [time, value] or [time, value, inTangent, outTangent]");
        }
        // The array starts as zeros and only item.Size() numbers are read, so a short key [1, 5]
        // becomes time 1, value 5 and both tangents 0.
        std::array<float, FullKeySize> numbers{};
        content_detail::ReadNumbers(item, std::span<float>(numbers.data(), item.Size()));
        // Equal times pass, only a step back is refused: times 0, 1, 1 are accepted, while 0, 1,
        // 0.5 fails at the third key.
        if (!keys.empty() && numbers[0] < keys.back().time) {
            throw ContentError(item.GetMark(), "the keys of a curve go in order of time");
        }
        keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    // The curve is replaced only after every key has been read, so an error on the way leaves the
    // old one untouched.
    value = Curve(std::move(keys));
}

Node ValueKind<Curve>::Write(const Curve& value, WriteContext&) {
    Node sequence = Node::Sequence();
    for (const Curve::Key& key : value.Keys()) {
        const std::array<float, FullKeySize> numbers{key.time, key.value, key.inTangent, key.outTangent};
        // The short form is used only when both tangents are 0, which is what Read fills in for
        // it. With tangents 0 and 2 all four numbers are written, or the 2 would be lost.
        const bool flat = key.inTangent == 0 && key.outTangent == 0;
        sequence.Push(
            content_detail::WriteNumbers(std::span<const float>(numbers.data(), flat ? ShortKeySize : FullKeySize)));
    }
    return sequence;
}

void ValueKind<DateTime>::Read(const Node& node, DateTime& value, ReadContext&) {
    const std::string& text = ScalarText(node, "a time such as 2026-01-05T09:00:00.000Z");
    if (!DateTime::TryParseStoredText(text, value)) {
        throw ContentError(node.GetMark(),
                           fmt::format("'{}' is not a time; write it as 2026-01-05T09:00:00.000Z", text));
    }
}

Node ValueKind<DateTime>::Write(const DateTime& value, WriteContext&) {
    return Node::String(value.ToStoredText());
}

// Shared by id values and by maps keyed by id, so both accept the same texts and give the same
// errors.
Guid content_detail::ReadGuid(const Node& node) {
    const std::string& text = ScalarText(node, "an id");
    const std::optional<Guid> guid = Guid::Parse(text);
    if (!guid) {
        throw ContentError(node.GetMark(),
                           fmt::format("'{}' is not an id of 32 hex digits in groups 8-4-4-4-12", text));
    }
    return *guid;
}

void ValueKind<Guid>::Read(const Node& node, Guid& value, ReadContext&) {
    value = content_detail::ReadGuid(node);
}

Node ValueKind<Guid>::Write(const Guid& value, WriteContext&) {
    return Node::String(value.ToString());
}

}  // namespace rotfang
