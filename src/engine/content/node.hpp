#pragma once

#include "engine/content/mark.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rotfang {

/// A parsed tree of authored text: a scalar, a sequence or a mapping whose pairs keep their order. Every
/// node knows where it was written, so that whoever reads it can point at the line.
class Node {
public:
    enum class Kind { Scalar, Sequence, Mapping };

    /// How a scalar was written. The reader gives `Plain` or `Quoted`; a writer says what it meant.
    enum class ScalarKind { Plain, Quoted, Null, Bool, Integer, Float, String };

    struct Pair;

    Node();  ///< A null scalar.
    Node(const Node& other);
    Node(Node&& other) noexcept;
    Node& operator=(const Node& other);
    Node& operator=(Node&& other) noexcept;
    ~Node();

    static Node Scalar(std::string text, ScalarKind kind, Mark mark = {});
    static Node Null() { return {}; }
    static Node Bool(bool value);
    static Node Integer(std::int64_t value);
    static Node Unsigned(std::uint64_t value);
    static Node Float(double value);
    static Node Float(float value);
    static Node String(std::string text);
    static Node Sequence(Mark mark = {});
    static Node Mapping(Mark mark = {});

    Kind GetKind() const { return _kind; }
    bool IsScalar() const { return _kind == Kind::Scalar; }
    bool IsSequence() const { return _kind == Kind::Sequence; }
    bool IsMapping() const { return _kind == Kind::Mapping; }
    /// A plain "~", "null" or empty scalar, or one built as null.
    bool IsNull() const;

    const Mark& GetMark() const { return _mark; }
    void SetMark(Mark mark) { _mark = std::move(mark); }

    /// The scalar's text (empty for sequences and mappings).
    const std::string& Text() const { return _text; }
    ScalarKind GetScalarKind() const { return _scalarKind; }
    /// Whether the scalar was quoted or built as a string, so that it is text whatever it looks like.
    bool IsQuoted() const { return _scalarKind == ScalarKind::Quoted || _scalarKind == ScalarKind::String; }

    /// The items of a sequence.
    const std::vector<Node>& Items() const { return _items; }
    std::vector<Node>& Items() { return _items; }
    void Push(Node item);

    /// The pairs of a mapping, in the order written.
    const std::vector<Pair>& Pairs() const { return _pairs; }
    std::vector<Pair>& Pairs() { return _pairs; }
    /// The value under a key, or null when the mapping has no such key.
    const Node* Find(std::string_view key) const;
    Node* Find(std::string_view key);
    /// Replaces the value under a key, or appends the pair.
    Node& Set(std::string_view key, Node value);
    Node& Set(Node key, Node value);
    bool Remove(std::string_view key);

    /// Items of a sequence or pairs of a mapping.
    size_t Size() const;

    /// "a mapping", "a sequence", "text" or "null", for error messages.
    std::string_view KindName() const;

private:
    Kind _kind = Kind::Scalar;
    ScalarKind _scalarKind = ScalarKind::Null;
    std::string _text;
    std::vector<Node> _items;
    std::vector<Pair> _pairs;
    Mark _mark;
};

struct Node::Pair {
    Node key;
    Node value;
};

}  // namespace rotfang
