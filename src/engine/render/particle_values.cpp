/*
 * Holds the values a particle's start and course are described with: ranges to draw from and a
 * colour gradient over time. Pick and Evaluate turn them into one number or colour, and the Read
 * and Write pairs carry them to and from content nodes. A range has a short form, a single value,
 * which stands for equal ends and is also what Write gives back for them.
 */
#include "engine/render/particle_values.hpp"

#include "engine/content/value_kind_math.hpp"
#include "engine/core/random.hpp"

#include <algorithm>
#include <array>

namespace rotfang {

namespace {

constexpr std::size_t PairSize = 2;

}  // namespace

// `t` is not clamped, so callers keep it from 0 to 1.
Color Lerp(Color from, Color to, float t) {
    return from + (to - from) * t;
}

float FloatRange::Pick(Random& random) const {
    // Equal ends draw nothing from the generator, so turning a fixed value into a range shifts the
    // draws that follow.
    return min == max ? min : random.Range(min, max);
}

Color ColorRange::Pick(Random& random) const {
    // One draw serves the whole colour, which therefore lies on the line between the two ends.
    return min == max ? min : Lerp(min, max, random.Value());
}

Gradient::Gradient(std::vector<Key> keys) : _keys(std::move(keys)) {}

// Holds the first colour before the first key and the last one after the last key. The walk relies
// on keys in order of time. Two keys at the same time make a hard change: at that moment the
// earlier colour shows, just after it the later one.
Color Gradient::Evaluate(float time) const {
    if (_keys.empty()) {
        return Color::White;
    }
    if (time <= _keys.front().time) {
        return _keys.front().color;
    }
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const Key& next = _keys[i];
        if (time <= next.time) {
            const Key& previous = _keys[i - 1];
            const float span = next.time - previous.time;
            return span <= 0 ? next.color : Lerp(previous.color, next.color, (time - previous.time) / span);
        }
    }
    return _keys.back().color;
}

void ValueKind<FloatRange>::Read(const Node& node, FloatRange& value, ReadContext&) {
    if (node.IsSequence()) {
        std::array<float, PairSize> pair{};
        // The length is checked first, because the array has room for exactly two numbers.
        if (node.Size() != PairSize) {
            content_detail::ThrowWrongKind(node, "a number or a pair [min, max]");
        }
        content_detail::ReadNumbers(node, pair);
        value = {pair[0], pair[1]};
        return;
    }
    value = FloatRange(static_cast<float>(content_detail::ReadNumber(node)));
}

Node ValueKind<FloatRange>::Write(const FloatRange& value, WriteContext&) {
    if (value.min == value.max) {
        return Node::Float(value.min);
    }
    const std::array<float, PairSize> pair{value.min, value.max};
    return content_detail::WriteNumbers(pair);
}

void ValueKind<ColorRange>::Read(const Node& node, ColorRange& value, ReadContext& context) {
    if (node.IsSequence()) {
        if (node.Size() != PairSize) {
            content_detail::ThrowWrongKind(node, "a colour or a pair of colours");
        }
        ReadValue(node.Items()[0], value.min, context);
        ReadValue(node.Items()[1], value.max, context);
        return;
    }
    Color color;
    ReadValue(node, color, context);
    // A single colour becomes both ends, which Pick returns without a draw.
    value = ColorRange(color);
}

Node ValueKind<ColorRange>::Write(const ColorRange& value, WriteContext& context) {
    if (value.min == value.max) {
        return WriteValue(value.min, context);
    }
    Node pair = Node::Sequence();
    pair.Push(WriteValue(value.min, context));
    pair.Push(WriteValue(value.max, context));
    return pair;
}

void ValueKind<Gradient>::Read(const Node& node, Gradient& value, ReadContext& context) {
    if (!node.IsSequence()) {
        content_detail::ThrowWrongKind(node, "a sequence of keys [time, colour]");
    }
    // Collected apart, so a bad key throws before `value` is touched.
    std::vector<Gradient::Key> keys;
    for (const Node& item : node.Items()) {
        if (!item.IsSequence() || item.Size() != PairSize) {
            content_detail::ThrowWrongKind(item, "a key [time, colour]");
        }
        Gradient::Key key;
        key.time = static_cast<float>(content_detail::ReadNumber(item.Items()[0]));
        ReadValue(item.Items()[1], key.color, context);
        // Equal times pass, which allows hard changes of colour.
        if (!keys.empty() && key.time < keys.back().time) {
            throw ContentError(item.GetMark(), "the keys of a gradient go in order of time");
        }
        keys.push_back(key);
    }
    value = Gradient(std::move(keys));
}

// No keys give an empty sequence, which Read takes back as a gradient without keys.
Node ValueKind<Gradient>::Write(const Gradient& value, WriteContext& context) {
    Node sequence = Node::Sequence();
    for (const Gradient::Key& key : value.Keys()) {
        Node pair = Node::Sequence();
        pair.Push(Node::Float(key.time));
        pair.Push(WriteValue(key.color, context));
        sequence.Push(std::move(pair));
    }
    return sequence;
}

}  // namespace rotfang
