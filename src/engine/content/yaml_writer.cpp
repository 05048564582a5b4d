/*
 * Turns a node tree into YAML text by recursion. WriteBlock writes one entry after another and
 * calls WriteValue for what follows each key or dash, and WriteValue goes back to WriteBlock when
 * the value does not fit on the line. Indentation is passed down as a count of spaces, and
 * scalars, keys included, get their quotes decided in ScalarText.
 */
#include "engine/content/yaml_writer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace rotfang {

namespace {

// Must equal the width of "- ", because the first line of a nested block follows the dash directly
// and its other lines have to start in the same column.
constexpr size_t IndentWidth = 2;
/// Sequences of at most this many scalars are written on one line.
constexpr size_t FlowSequenceLimit = 8;

// True for text that would stand for a null, a bool or a number if left bare. The number must use
// up the whole text: "1.5" counts, "1.5x" does not.
bool ReadsAsSomethingElse(std::string_view text) {
    if (text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL" || text == "true" ||
        text == "false" || text == "True" || text == "False" || text == ".inf" || text == "-.inf" || text == ".nan") {
        return true;
    }
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

bool IsSafePlain(std::string_view text) {
    // This test comes first because it also catches empty text, on which front() and back() would
    // be undefined.
    if (ReadsAsSomethingElse(text) || text.front() == ' ' || text.back() == ' ') {
        return false;
    }
    if (std::string_view("-?:,[]{}#&*!|>'\"%@`").find(text.front()) != std::string_view::npos) {
        return false;
    }
    // A colon matters only before a space or at the end, a hash only after a space: "a:b" and
    // "a#b" pass, "a: b" and "a #b" do not.
    if (text.find(": ") != std::string_view::npos || text.find(" #") != std::string_view::npos || text.back() == ':') {
        return false;
    }
    // Commas and brackets are refused anywhere, since the same text may be written inside a
    // bracketed sequence.
    return std::ranges::none_of(text, [](char c) {
        return c == '\n' || c == '\r' || c == '\t' || c == ',' || c == '[' || c == ']' || c == '{' || c == '}' ||
               static_cast<unsigned char>(c) < 0x20;
    });
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // The cast keeps bytes from 0x80 up out of this branch where char is signed, so
                // UTF-8 text passes through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string ScalarText(const Node& node) {
    switch (node.GetScalarKind()) {
        case Node::ScalarKind::Null:
            return "~";
        case Node::ScalarKind::Bool:
        case Node::ScalarKind::Integer:
        case Node::ScalarKind::Float:
            return node.Text();
        // Plain text that reads as a number stays bare, while a String such as "12" gets quotes
        // below, so the two stay distinct.
        case Node::ScalarKind::Plain:
            return node.Text().empty()                                               ? "~"
                   : (IsSafePlain(node.Text()) || ReadsAsSomethingElse(node.Text())) ? node.Text()
                                                                                     : Quoted(node.Text());
        case Node::ScalarKind::Quoted:
        case Node::ScalarKind::String:
            break;
    }
    return IsSafePlain(node.Text()) ? node.Text() : Quoted(node.Text());
}

bool IsFlowSequence(const Node& node) {
    return node.IsSequence() && node.Size() <= FlowSequenceLimit &&
           std::ranges::all_of(node.Items(), [](const Node& item) { return item.IsScalar(); });
}

bool IsInline(const Node& node) {
    return node.IsScalar() || node.Size() == 0 || IsFlowSequence(node);
}

std::string InlineText(const Node& node) {
    if (node.IsScalar()) {
        return ScalarText(node);
    }
    // Callers check IsInline first, so a mapping that gets here is empty.
    if (node.IsMapping()) {
        return "{}";
    }
    std::string out = "[";
    for (size_t i = 0; i < node.Items().size(); ++i) {
        out += (i == 0 ? "" : ", ") + ScalarText(node.Items()[i]);
    }
    return out + "]";
}

void WriteBlock(const Node& node, size_t indent, std::string& out);

/// Writes what follows a "key:" or "- ": the value on the same line, or a nested block below.
void WriteValue(const Node& value, size_t indent, bool afterDash, std::string& out) {
    if (IsInline(value)) {
        out += " " + InlineText(value) + "\n";
        return;
    }
    if (afterDash) {
        // The first line of a nested block shares the line of its dash.
        out += " ";
        std::string block;
        WriteBlock(value, indent, block);
        // Cuts the padding of the first line only. With indent 2, "  a: 1\n  b: 2\n" becomes "a:
        // 1\n  b: 2\n", and both keys line up after the dash.
        out += block.substr(indent);
        return;
    }
    out += "\n";
    WriteBlock(value, indent, out);
}

void WriteBlock(const Node& node, size_t indent, std::string& out) {
    const std::string pad(indent, ' ');
    if (node.IsMapping()) {
        for (const Node::Pair& pair : node.Pairs()) {
            out += pad + ScalarText(pair.key) + ":";
            WriteValue(pair.value, indent + IndentWidth, false, out);
        }
    } else if (node.IsSequence()) {
        for (const Node& item : node.Items()) {
            out += pad + "-";
            WriteValue(item, indent + IndentWidth, true, out);
        }
    }
}

}  // namespace

std::string WriteYaml(const Node& node) {
    if (IsInline(node)) {
        return InlineText(node) + "\n";
    }
    std::string out;
    WriteBlock(node, 0, out);
    return out;
}

}  // namespace rotfang
