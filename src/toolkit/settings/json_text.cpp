/*
 * Converts Node trees to compact JSON text and back. Writing is a recursive walk that appends to
 * one string. Reading lets the nlohmann SAX parser drive TreeBuilder, which keeps the unfinished
 * containers on a stack and leaves the finished tree in its root. Both directions report bad input
 * by throwing; JsonUtil's Serialize, Deserialize and IsValidJson catch that, while PopulateObject
 * lets it through.
 */
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "toolkit/settings/json_util.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace rotfang {

namespace json_detail {

namespace {

/// Whether the text is well-formed UTF-8, with no overlong forms, surrogates or values past U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The high bits of the lead byte give the sequence length and its low bits start the code.
        // For C3 A9 the length is 2 and the code starts at 3; the next byte adds 0x29, giving (3
        // << 6) | 0x29 = 0xE9.
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // Must come before the loop below, which would otherwise read past the end of a text cut
        // off inside a sequence.
        if (i + static_cast<size_t>(length) > text.size()) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by length; slots 0 and 1 are fillers, as length is at least 2 here. C0 AF
        // decodes to 0x2F, below the 0x80 a two-byte form must reach, so it is refused as
        // overlong.
        constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += static_cast<size_t>(length);
    }
    return true;
}

void WriteString(std::string& out, std::string_view text) {
    // Checked as a whole first, because the loop below copies bytes of 0x80 and above unchanged.
    if (!IsValidUtf8(text)) {
        throw std::invalid_argument("a text of the record is not valid UTF-8");
    }
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += fmt::format("\\u{:04x}", static_cast<int>(c));
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void WriteScalar(std::string& out, const Node& node) {
    switch (node.GetScalarKind()) {
        case Node::ScalarKind::Null:
            out += "null";
            return;
        case Node::ScalarKind::Bool:
        case Node::ScalarKind::Integer:
            out += node.Text();
            return;
        case Node::ScalarKind::Float:
            // JSON has no digits for these; they are written as the texts that read back.
            if (node.Text() == ".nan") {
                out += "\"NaN\"";
            } else if (node.Text() == ".inf") {
                out += "\"Infinity\"";
            } else if (node.Text() == "-.inf") {
                out += "\"-Infinity\"";
            } else {
                out += node.Text();
            }
            return;
        case Node::ScalarKind::Plain:
        case Node::ScalarKind::Quoted:
        case Node::ScalarKind::String:
            WriteString(out, node.Text());
            return;
    }
}

void Write(std::string& out, const Node& node, int depth) {
    // The root is at depth 0 and each child one deeper, so a value inside 64 nested containers is
    // written and one inside 65 throws.
    if (depth > MaxDepth) {
        throw std::invalid_argument(fmt::format("the record is nested deeper than {} levels", MaxDepth));
    }
    if (node.IsSequence()) {
        out += '[';
        for (size_t i = 0; i < node.Items().size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            Write(out, node.Items()[i], depth + 1);
        }
        out += ']';
    } else if (node.IsMapping()) {
        out += '{';
        for (size_t i = 0; i < node.Pairs().size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            // Keys are quoted whatever their scalar kind, since JSON allows only strings as member
            // names.
            WriteString(out, node.Pairs()[i].key.Text());
            out += ':';
            Write(out, node.Pairs()[i].value, depth + 1);
        }
        out += '}';
    } else {
        WriteScalar(out, node);
    }
}

/// Builds a tree from the parser's events, refusing text nested deeper than the limit before it is built.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    bool null() override { return Put(Node::Null()); }
    bool boolean(bool value) override { return Put(Node::Bool(value)); }
    // The parser sends integers written with a minus sign here and the others to number_unsigned,
    // which keeps the upper half of the unsigned 64-bit range.
    bool number_integer(number_integer_t value) override { return Put(Node::Integer(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Put(Node::Unsigned(value)); }
    bool number_float(number_float_t value, const string_t& text) override {
        if (!std::isfinite(value)) {
            throw std::out_of_range(fmt::format("the number {} is out of range", text));
        }
        // The digits as written, so that a member reads them at its own precision; a whole number too large
        // for 64 bits arrives here and is refused by a whole-number member as out of range.
        return Put(Node::Scalar(text, Node::ScalarKind::Plain));
    }
    bool string(string_t& value) override { return Put(Node::Scalar(std::move(value), Node::ScalarKind::Quoted)); }
    bool binary(binary_t&) override { throw std::invalid_argument("binary values are not JSON text"); }

    bool start_object(std::size_t) override { return Open(Node::Mapping()); }
    bool key(string_t& value) override {
        // Held until the member's value is complete. A stack is needed because a nested object
        // adds its own keys before the outer value ends.
        _keys.push_back(std::move(value));
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Node::Sequence()); }
    bool end_array() override { return Close(); }

    // Throws instead of returning false, so ParseJson needs no check of the parser's result.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        throw std::invalid_argument(error.what());
    }

    // Moves the tree out, so it is good for one call after parsing.
    Node Take() { return std::move(_root); }

private:
    bool Open(Node container) {
        // Tested before the push: with 64 containers open, the next opening bracket is refused.
        if (static_cast<int>(_open.size()) >= MaxDepth) {
            throw std::invalid_argument(fmt::format("the text is nested deeper than {} levels", MaxDepth));
        }
        _open.push_back(std::move(container));
        return true;
    }

    bool Close() {
        // The container leaves the stack before Put, so that Put finds its parent on top, or an
        // empty stack when it is the root.
        Node done = std::move(_open.back());
        _open.pop_back();
        return Put(std::move(done));
    }

    // Files a finished value in the innermost open container. For {"a":{"b":1}} the keys are a, b
    // when 1 arrives; 1 takes b, then the closed inner object takes a and becomes the outer
    // object's member.
    bool Put(Node value) {
        if (_open.empty()) {
            _root = std::move(value);
            return true;
        }
        Node& parent = _open.back();
        if (parent.IsMapping()) {
            parent.Set(Node::String(std::move(_keys.back())), std::move(value));
            _keys.pop_back();
        } else {
            parent.Push(std::move(value));
        }
        return true;
    }

    std::vector<Node> _open;
    std::vector<std::string> _keys;
    Node _root;
};

}  // namespace

std::string WriteJson(const Node& node) {
    std::string out;
    Write(out, node, 0);
    return out;
}

Node ParseJson(std::string_view text) {
    TreeBuilder builder;
    // Parsing is strict by default, so text left over after the first complete value is an error
    // too.
    nlohmann::ordered_json::sax_parse(text, &builder);
    return builder.Take();
}

const TypeRegistry& StoredTypes() {
    if (Application::Exists()) {
        if (ContentSystem* content = Application::Current().FindSystem<ContentSystem>()) {
            return content->Types();
        }
    }
    // Static so that the returned reference stays valid; without a content system, callers get
    // this empty registry.
    static const TypeRegistry none;
    return none;
}

void LogWriteFailure(std::string_view typeName, const std::exception_ptr& error) {
    Log::Error("{}\n\n{}\n{}", typeName, detail::ExceptionText(error), "(no stack trace)");
}

void LogReadFailure(std::string_view text, const std::exception_ptr& error) {
    Log::Error("{}\n\n{}", text, detail::ExceptionText(error));
}

}  // namespace json_detail

bool JsonUtil::IsValidJson(std::string_view strInput) {
    const size_t first = strInput.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) {
        return false;
    }
    // The last position exists because a first one was found. For "  {} " first is 2 and last is
    // 3, so 2 characters remain. Trimming also drops \f and \v, which the parser itself does not
    // take as whitespace.
    const std::string_view trimmed = strInput.substr(first, strInput.find_last_not_of(" \t\r\n\f\v") - first + 1);
    const bool object = trimmed.starts_with('{') && trimmed.ends_with('}');
    const bool array = trimmed.starts_with('[') && trimmed.ends_with(']');
    // Turns away bare values such as 42 or null, which are JSON but not records, and spares the
    // parse. Text like {1} gets past this test and fails in the parser.
    if (!object && !array) {
        return false;
    }
    try {
        json_detail::ParseJson(trimmed);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace rotfang
