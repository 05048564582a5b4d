/*
 * Builds, searches and edits the tree that authored content is held in. The factories for flags,
 * numbers and strings go through Scalar, which keeps a value as text plus a scalar kind, so
 * formatting happens here and parsing is left to whoever reads the node. Mappings are plain lists
 * of pairs searched from the front, which keeps their written order; keys match by text alone,
 * whatever their scalar kind.
 */
#include "engine/content/node.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace rotfang {

// The special members are defaulted here because Pair holds two Nodes by value and so is still
// incomplete inside the class body.
Node::Node() = default;
Node::Node(const Node& other) = default;
Node::Node(Node&& other) noexcept = default;
Node& Node::operator=(const Node& other) = default;
Node& Node::operator=(Node&& other) noexcept = default;
Node::~Node() = default;

// The kind is left as it is, unlike in Set, so the node must already be a sequence for Size to
// count the item.
void Node::Push(Node item) {
    _items.push_back(std::move(item));
}

Node Node::Scalar(std::string text, ScalarKind kind, Mark mark) {
    Node node;
    node._text = std::move(text);
    node._scalarKind = kind;
    node._mark = std::move(mark);
    return node;
}

Node Node::Bool(bool value) {
    return Scalar(value ? "true" : "false", ScalarKind::Bool);
}

Node Node::Integer(std::int64_t value) {
    return Scalar(fmt::format("{}", value), ScalarKind::Integer);
}

Node Node::Unsigned(std::uint64_t value) {
    return Scalar(fmt::format("{}", value), ScalarKind::Integer);
}

namespace {

// A template so that a float is formatted at its own precision: 0.1f gives "0.1", where widening
// it to double first would give "0.10000000149011612".
template <typename F>
std::string FloatText(F value) {
    if (std::isnan(value)) {
        return ".nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? ".inf" : "-.inf";
    }
    // The shortest text that reads back to the same value, always with a point, so that it reads as a float.
    std::string text = fmt::format("{}", value);
    // 2 becomes "2.0", while "1e+20" is left alone because its exponent already marks it as a
    // float.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

}  // namespace

Node Node::Float(double value) {
    return Scalar(FloatText(value), ScalarKind::Float);
}

Node Node::Float(float value) {
    return Scalar(FloatText(value), ScalarKind::Float);
}

Node Node::String(std::string text) {
    return Scalar(std::move(text), ScalarKind::String);
}

Node Node::Sequence(Mark mark) {
    Node node;
    node._kind = Kind::Sequence;
    node._mark = std::move(mark);
    return node;
}

Node Node::Mapping(Mark mark) {
    Node node;
    node._kind = Kind::Mapping;
    node._mark = std::move(mark);
    return node;
}

bool Node::IsNull() const {
    if (_kind != Kind::Scalar) {
        return false;
    }
    if (_scalarKind == ScalarKind::Null) {
        return true;
    }
    // Only unquoted text from the reader is matched against these words, so a quoted "null" stays
    // text.
    return _scalarKind == ScalarKind::Plain &&
           (_text.empty() || _text == "~" || _text == "null" || _text == "Null" || _text == "NULL");
}

const Node* Node::Find(std::string_view key) const {
    const auto found = std::ranges::find_if(_pairs, [key](const Pair& pair) { return pair.key.Text() == key; });
    return found == _pairs.end() ? nullptr : &found->value;
}

Node* Node::Find(std::string_view key) {
    // Casting const away is sound because this overload is called on a node that is not const.
    return const_cast<Node*>(std::as_const(*this).Find(key));
}

Node& Node::Set(std::string_view key, Node value) {
    return Set(String(std::string(key)), std::move(value));
}

Node& Node::Set(Node key, Node value) {
    // An existing pair keeps its place and its old key node, mark included; only the value
    // changes.
    if (Node* existing = Find(key.Text())) {
        *existing = std::move(value);
        return *existing;
    }
    // A null node turns into a mapping with its first pair. The returned reference lasts until the
    // pairs are next added to or removed.
    _kind = Kind::Mapping;
    _pairs.push_back({std::move(key), std::move(value)});
    return _pairs.back().value;
}

bool Node::Remove(std::string_view key) {
    // Drops every pair with that key, and returns false when there was none.
    return std::erase_if(_pairs, [key](const Pair& pair) { return pair.key.Text() == key; }) > 0;
}

size_t Node::Size() const {
    switch (_kind) {
        case Kind::Sequence:
            return _items.size();
        case Kind::Mapping:
            return _pairs.size();
        case Kind::Scalar:
            break;
    }
    return 0;
}

std::string_view Node::KindName() const {
    switch (_kind) {
        case Kind::Sequence:
            return "a sequence";
        case Kind::Mapping:
            return "a mapping";
        case Kind::Scalar:
            break;
    }
    return IsNull() ? "nothing" : "text";
}

}  // namespace rotfang
