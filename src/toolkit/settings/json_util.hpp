#pragma once

#include "engine/content/fields.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/log.hpp"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rotfang {

namespace json_detail {

/// Compact JSON of a tree written in the stored form. Throws for text that is not valid UTF-8.
std::string WriteJson(const Node& node);
/// The tree of a JSON text. Throws for text that is not JSON, nested deeper than `MaxDepth`, holding a
/// number beyond what a double holds, or not valid UTF-8.
Node ParseJson(std::string_view text);
/// Where the types of polymorphic members are found: the content's registry, when the game has one.
const TypeRegistry& StoredTypes();
void LogWriteFailure(std::string_view typeName, const std::exception_ptr& error);
void LogReadFailure(std::string_view text, const std::exception_ptr& error);

inline constexpr int MaxDepth = 64;

}  // namespace json_detail

/// The JSON text of every stored record: compact, every described member written (nulls as null), enum
/// values as numbers, floats in their shortest form with a point, dates as "yyyy-MM-ddTHH:mm:ss.fffZ" of
/// the clock fields, enumeration keys of maps by name, and polymorphic values tagged with "$type".
/// Reading fills members by name, passes over unknown ones, adds stored list items to those the record
/// was made with, and calls the record's `OnDeserialized()` once it has been filled.
class JsonUtil {
public:
    /// The text, or none after logging why it could not be written.
    template <typename T>
    static std::optional<std::string> Serialize(const T& toSerialize) {
        try {
            WriteContext context(json_detail::StoredTypes());
            context.SetForm(TextForm::Stored);
            return json_detail::WriteJson(WriteValue<T>(toSerialize, context));
        } catch (...) {
            json_detail::LogWriteFailure(ReadableTypeName(typeid(T)), std::current_exception());
            return std::nullopt;
        }
    }

    /// A null record is the JSON null.
    template <typename T>
    static std::optional<std::string> Serialize(const std::shared_ptr<T>& toSerialize) {
        if (!toSerialize) {
            return "null";
        }
        return Serialize(*toSerialize);
    }

    /// The value, or none: for the JSON null, or after logging a text that could not be read.
    template <typename T>
    static std::optional<T> Deserialize(std::string_view data) {
        try {
            const Node node = json_detail::ParseJson(data);
            if (node.IsNull()) {
                return std::nullopt;
            }
            std::optional<T> value(std::in_place);
            Fill(node, *value);
            return value;
        } catch (...) {
            json_detail::LogReadFailure(data, std::current_exception());
            return std::nullopt;
        }
    }

    /// Fills an existing object from the text; failures are let through.
    template <typename T>
    static void PopulateObject(std::string_view data, T& target) {
        Fill(json_detail::ParseJson(data), target);
    }

    /// Whether the trimmed text is an object or an array that parses.
    static bool IsValidJson(std::string_view strInput);

private:
    template <typename T>
    static void Fill(const Node& node, T& target) {
        ReadContext context(json_detail::StoredTypes());
        context.SetForm(TextForm::Stored);
        ReadValue(node, target, context);
        context.ResolvePending();
    }
};

}  // namespace rotfang
