#pragma once

#include "engine/content/mark.hpp"

#include <stdexcept>
#include <string>

namespace rotfang {

/// A fault in authored content: bad syntax, an unknown key or type, a wrong kind of value, a missing asset
/// or a dangling reference. It names its place as "file:line:column: message".
class ContentError : public std::runtime_error {
public:
    /// `placed` says that the message already names the type or field it is about; otherwise the field
    /// being read puts its name in front.
    ContentError(const Mark& mark, std::string message, bool placed = false);

    std::string_view File() const { return _mark.File(); }
    int Line() const { return _mark.line; }
    int Column() const { return _mark.column; }
    const Mark& Where() const { return _mark; }
    const std::string& Message() const { return _message; }
    bool IsPlaced() const { return _placed; }

    /// The same error with "owner: " in front of its message.
    ContentError PlacedIn(std::string_view owner) const;

private:
    Mark _mark;
    std::string _message;
    bool _placed;
};

}  // namespace rotfang
