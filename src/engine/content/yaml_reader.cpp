/*
 * Parses YAML text into a Node tree, with each node marked by its file, line and column for later
 * errors. ParseYaml pulls events from libfyaml one by one and feeds them to a TreeBuilder, which
 * keeps a stack of the containers still open and adds each finished node to the one on top.
 * Anchors are resolved while building, so the tree holds plain nodes and no aliases. Broken
 * syntax, tags, repeated keys and second documents all end in a ContentError.
 */
#include "engine/content/yaml_reader.hpp"

#include <fmt/format.h>
#include <libfyaml.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rotfang {

namespace {

/// Mappings up to this size are checked for repeated keys by a plain search.
constexpr size_t SmallMapping = 16;
/// Deeper nesting is refused, so that nothing that walks a tree can run out of stack.
constexpr size_t MaximumDepth = 200;

struct ParserDeleter {
    void operator()(fy_parser* parser) const { fy_parser_destroy(parser); }
};

struct DiagDeleter {
    void operator()(fy_diag* diag) const { fy_diag_destroy(diag); }
};

// An event is given back to the parser that made it, so it has to be freed before that parser is
// destroyed.
struct EventFree {
    fy_parser* parser;
    void operator()(fy_event* event) const { fy_parser_event_free(parser, event); }
};

// Copies the text out of the token, because the token belongs to an event that is freed after each
// step of the parse.
std::string TokenText(fy_token* token) {
    size_t length = 0;
    const char* text = fy_token_get_text(token, &length);
    return text == nullptr ? std::string() : std::string(text, length);
}

/// Builds the tree from the parser's events.
class TreeBuilder {
public:
    explicit TreeBuilder(std::shared_ptr<const std::string> file) : _file(std::move(file)) {}

    Mark MarkOf(fy_event* event) const {
        if (const fy_mark* mark = fy_event_start_mark(event)) {
            return Mark{_file, mark->line + 1, mark->column + 1};
        }
        // An empty value has no text of its own: it stands where its key or its parent does.
        if (!_stack.empty()) {
            const auto& top = _stack.back();
            return top.key ? top.key->GetMark() : top.node.GetMark();
        }
        return Mark{_file, 1, 1};
    }

    void Handle(fy_event* event) {
        // Only containers that are still open count, and the check comes before the push: the
        // 200th level is accepted and the 201st is refused.
        if ((event->type == FYET_SEQUENCE_START || event->type == FYET_MAPPING_START) &&
            _stack.size() >= MaximumDepth) {
            throw ContentError(MarkOf(event), fmt::format("nested deeper than {} levels", MaximumDepth));
        }
        switch (event->type) {
            case FYET_DOCUMENT_START:
                if (++_documents > 1) {
                    throw ContentError(MarkOf(event), "a file holds one document; remove the second '---'");
                }
                break;
            case FYET_SCALAR: {
                RefuseTag(event->scalar.tag, event);
                const fy_node_style style = fy_event_get_node_style(event);
                // Block texts (| and >) count as quoted as well, so Plain is left for text written
                // bare.
                const bool quoted = style == FYNS_SINGLE_QUOTED || style == FYNS_DOUBLE_QUOTED ||
                                    style == FYNS_LITERAL || style == FYNS_FOLDED;
                // The mark must be taken before Add runs. An empty value borrows the mark of the
                // key waiting in the top frame, and Add clears that key.
                Node scalar = Node::Scalar(TokenText(event->scalar.value),
                                           quoted ? Node::ScalarKind::Quoted : Node::ScalarKind::Plain, MarkOf(event));
                Remember(event->scalar.anchor, scalar);
                Add(std::move(scalar));
                break;
            }
            case FYET_SEQUENCE_START:
                RefuseTag(event->sequence_start.tag, event);
                _stack.push_back({Node::Sequence(MarkOf(event)), AnchorName(event->sequence_start.anchor), {}, {}});
                break;
            case FYET_MAPPING_START:
                RefuseTag(event->mapping_start.tag, event);
                _stack.push_back({Node::Mapping(MarkOf(event)), AnchorName(event->mapping_start.anchor), {}, {}});
                break;
            case FYET_SEQUENCE_END:
            case FYET_MAPPING_END: {
                // The frame is taken off the stack before Add, so that the finished container
                // lands in its parent, or becomes the root if there is none.
                Frame frame = std::move(_stack.back());
                _stack.pop_back();
                if (!frame.anchor.empty()) {
                    // An anchor on a container is known only once the container is closed, so an
                    // alias can't reach the container it lies in. A name used again replaces the
                    // earlier node for the aliases that follow.
                    _anchors[frame.anchor] = frame.node;
                }
                Add(std::move(frame.node));
                break;
            }
            case FYET_ALIAS: {
                const std::string name = TokenText(event->alias.anchor);
                const auto found = _anchors.find(name);
                if (found == _anchors.end()) {
                    throw ContentError(MarkOf(event), fmt::format("no anchor '&{}' before this alias", name));
                }
                // The alias adds a copy of the anchored node, and the anchor stays ready for
                // further aliases.
                Add(found->second);
                break;
            }
            default:
                break;
        }
    }

    Node TakeRoot() { return _root ? std::move(*_root) : Node::Scalar("", Node::ScalarKind::Plain, Mark{_file, 1, 1}); }

private:
    // A container still being filled. In a mapping, `key` holds the key whose value hasn't come
    // yet; in a sequence it stays empty.
    struct Frame {
        Node node;
        std::string anchor;
        std::optional<Node> key;
        std::unordered_set<std::string> keys;  // filled only for large mappings
    };

    void RefuseTag(fy_token* tag, fy_event* event) const {
        if (tag != nullptr) {
            throw ContentError(MarkOf(event), "authored files use no tags ('!'); write the type name as a key");
        }
    }

    static std::string AnchorName(fy_token* anchor) { return anchor == nullptr ? std::string() : TokenText(anchor); }

    void Remember(fy_token* anchor, const Node& node) {
        if (anchor != nullptr) {
            _anchors[TokenText(anchor)] = node;
        }
    }

    // In a mapping, nodes arrive as key, value, key, value, and `key` tells which is due. For {a:
    // 1}, "a" is checked and kept as the key, then 1 completes the pair and clears it for the next
    // one.
    void Add(Node value) {
        if (_stack.empty()) {
            _root = std::move(value);
            return;
        }
        Frame& top = _stack.back();
        if (top.node.IsSequence()) {
            top.node.Push(std::move(value));
        } else if (!top.key) {
            AcceptKey(top, value);
            top.key = std::move(value);
        } else {
            top.node.Pairs().push_back({std::move(*top.key), std::move(value)});
            top.key.reset();
        }
    }

    // Runs before the key is stored, so the pairs hold only earlier keys. A sequence or mapping
    // used as a key arrives here complete and is refused.
    static void AcceptKey(Frame& frame, const Node& key) {
        if (!key.IsScalar()) {
            throw ContentError(key.GetMark(), fmt::format("a key must be a name, not {}", key.KindName()));
        }
        bool repeated = false;
        if (frame.node.Pairs().size() < SmallMapping) {
            repeated = frame.node.Find(key.Text()) != nullptr;
        } else {
            // The first 16 keys are checked with Find. At the 17th the set is filled from the 16
            // pairs, and from then on each accepted key is inserted by the check itself, which
            // keeps the set complete without filling it again.
            if (frame.keys.empty()) {
                for (const Node::Pair& pair : frame.node.Pairs()) {
                    frame.keys.insert(pair.key.Text());
                }
            }
            repeated = !frame.keys.insert(key.Text()).second;
        }
        if (repeated) {
            throw ContentError(key.GetMark(), fmt::format("the key '{}' is given twice", key.Text()));
        }
    }

    std::shared_ptr<const std::string> _file;
    std::vector<Frame> _stack;
    std::optional<Node> _root;
    std::unordered_map<std::string, Node> _anchors;
    int _documents = 0;
};

// Reports only the first error collected; if there is none, it falls back to the start of the
// file.
[[noreturn]] void ThrowSyntaxError(fy_diag* diag, const std::shared_ptr<const std::string>& file) {
    void* iterator = nullptr;
    if (fy_diag_error* error = fy_diag_errors_iterate(diag, &iterator)) {
        // The diagnostics count lines and columns from 1 already, unlike the event marks.
        throw ContentError(Mark{file, error->line, error->column},
                           fmt::format("bad YAML: {}", error->msg != nullptr ? error->msg : "syntax error"));
    }
    throw ContentError(Mark{file, 1, 1}, "bad YAML");
}

}  // namespace

Node ParseYaml(std::string_view text, std::string fileName) {
    // Every mark shares this one name, so marks stay valid after parsing and don't each carry a
    // copy.
    const auto file = std::make_shared<const std::string>(std::move(fileName));

    fy_diag_cfg diagConfig{};
    fy_diag_cfg_default(&diagConfig);
    // Without an output stream nothing is printed; the errors are collected instead, for
    // ThrowSyntaxError to read.
    diagConfig.fp = nullptr;
    // Declared before the parser so that it is destroyed after it, as the parser reports into it.
    const std::unique_ptr<fy_diag, DiagDeleter> diag(fy_diag_create(&diagConfig));
    if (!diag) {
        throw std::bad_alloc();
    }
    fy_diag_set_collect_errors(diag.get(), true);

    fy_parse_cfg config{};
    config.flags = static_cast<fy_parse_cfg_flags>(FYPCF_QUIET | FYPCF_DEFAULT_VERSION_1_2 | FYPCF_JSON_NONE);
    config.diag = diag.get();
    const std::unique_ptr<fy_parser, ParserDeleter> parser(fy_parser_create(&config));
    if (!parser || fy_parser_set_string(parser.get(), text.data(), text.size()) != 0) {
        throw std::bad_alloc();
    }

    TreeBuilder builder(file);
    while (true) {
        const std::unique_ptr<fy_event, EventFree> event(fy_parser_parse(parser.get()), EventFree{parser.get()});
        if (!event) {
            break;
        }
        builder.Handle(event.get());
    }
    // A missing event means either the end of the text or a failure, so this check has to come
    // before the root is taken. Otherwise a file that breaks off inside its outermost mapping
    // would pass for an empty one.
    if (fy_parser_get_stream_error(parser.get())) {
        ThrowSyntaxError(diag.get(), file);
    }
    return builder.TakeRoot();
}

Node ReadYamlFile(const std::filesystem::path& path) {
    // Binary mode passes the bytes on unchanged, with no conversion of line ends.
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        throw ContentError(Mark{std::make_shared<const std::string>(path.string()), 1, 1}, "can't read this file");
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit on `text`, but str() still gives an
    // empty text, which parses to an empty root.
    text << stream.rdbuf();
    return ParseYaml(text.str(), path.string());
}

}  // namespace rotfang
