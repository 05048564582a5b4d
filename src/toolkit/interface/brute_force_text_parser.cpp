/*
 * Strips effect tags out of a text one at a time and hands each to the first registered effect
 * that recognises it. Parse creates the effects from the registry, then searches the shrinking
 * text again from its beginning until no tagged piece is left. TryActivate splits the tag into
 * words, checks their number and turns them into the floats that Activate receives. Start runs
 * this once on a built-in sample.
 */
#include "toolkit/interface/brute_force_text_parser.hpp"

#include "engine/content/type_registry.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/content_system.hpp"

#include <fmt/ranges.h>

#include <cctype>
#include <charconv>
#include <regex>
#include <sstream>

namespace rotfang {

namespace {

constexpr std::string_view TestText = "<s 2 5.4>test</> <s>this should fail</>";
/// The closing "</>" that ends a tagged text.
constexpr size_t ClosingLength = 3;

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(text)};
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

/// The number in a word; 0 for a word that is none.
float ToFloat(const std::string& word) {
    float value = 0;
    // Reads the longest numeric start of the word, so "5x" gives 5; when there is none, value
    // keeps its 0.
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

}  // namespace

bool BruteForceTextParser::ParsedEffect::CompareTag(std::string_view tag) const {
    const std::vector<std::string> words = Words(tag);
    return !words.empty() && Lower(words.front()) == Tag();
}

bool BruteForceTextParser::ParsedEffect::TryActivate(std::string_view tag, size_t index, size_t length) {
    if (!CompareTag(tag)) {
        return false;
    }
    const std::vector<std::string> words = Words(tag);
    // CompareTag has already made sure of a first word, so the count cannot drop below 0.
    if (static_cast<int>(words.size()) - 1 != ParamCount()) {
        Log::Error("{} expects {} parameters", TypeName(), ParamCount());
        return true;
    }
    std::vector<float> parameters;
    for (size_t i = 1; i < words.size(); i++) {
        parameters.push_back(ToFloat(words[i]));
    }
    // Steps back over the tag and its two brackets to where the text begins once they are gone.
    // For "<s 2 5.4>test</>" the index is 9 and the tag has 7 characters, so start is 0.
    const auto start = static_cast<int>(index) - static_cast<int>(tag.size()) - 2;
    Activate(start, static_cast<int>(length), parameters);
    return true;
}

void BruteForceTextParser::ShakeEffect::Activate(int index, int length, const std::vector<float>& parameters) {
    Log::Info("{} activating from {} for {} ({})", TypeName(), index, length, fmt::join(parameters, ", "));
}

void BruteForceTextParser::Start() {
    Parse(std::string(TestText), ContentSystem::Current().Types());
}

void BruteForceTextParser::Parse(std::string text, const TypeRegistry& types) {
    static const std::regex pattern(R"(<([^>]+)>+(.[^<]*)</>*)");

    std::vector<std::unique_ptr<ParsedEffect>> effects;
    for (const std::string& name : types.Names(typeid(ParsedEffect))) {
        effects.push_back(types.Create<ParsedEffect>(name, Mark{}));
    }

    std::smatch match;
    while (std::regex_search(text, match, pattern)) {
        // The match points into text, so the tag and positions are copied out before the erasing
        // makes it invalid.
        const std::string tag = match[1].str();
        const auto start = static_cast<size_t>(match.position(0));
        const size_t end = start + static_cast<size_t>(match.length(0));
        const auto textIndex = static_cast<size_t>(match.position(2));
        const auto textLength = static_cast<size_t>(match.length(2));

        // The closing goes first, as removing the opening tag would shift end. In the sample,
        // characters 13 to 15 go, then 0 to 8, leaving "test" in front of the second tag.
        text.erase(end - ClosingLength, ClosingLength);
        text.erase(start, tag.size() + 2);

        bool found = false;
        for (const std::unique_ptr<ParsedEffect>& effect : effects) {
            if (effect->TryActivate(tag, textIndex, textLength)) {
                Log::Info("Tag {} is of type {}", tag, effect->TypeName());
                found = true;
                break;
            }
        }
        if (!found) {
            Log::Info("Failed to find tag {}", tag);
        }
    }
    Log::Info("{}", text);
}

}  // namespace rotfang
