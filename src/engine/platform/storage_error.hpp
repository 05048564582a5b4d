#pragma once

#include <stdexcept>
#include <string>

namespace rotfang {

/// A failure of the device's storage that the game cannot work around: the data folder cannot be made or
/// written, another copy of the game holds it, or the settings store cannot be opened. The text is one line
/// meant for the player.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace rotfang
