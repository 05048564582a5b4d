#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rotfang {

/// The game-services saved-games store: named slots of bytes with a played time. Every answer comes as a
/// callback on the main thread, from `Poll`, which the game calls once a frame; no call waits on storage.
class SavedGamesStore {
public:
    struct Slot {
        std::vector<std::uint8_t> data;
        /// Days of play saved with it; 0 for an empty slot.
        double playedDays = 0;
    };

    virtual ~SavedGamesStore() = default;

    /// Answers whether the player is signed in.
    virtual void SignIn(std::function<void(bool)> answer) = 0;
    /// Reads a slot: none when it could not be read. A slot never written reads as empty.
    virtual void Read(const std::string& name, std::function<void(std::optional<Slot>)> answer) = 0;
    /// Replaces a slot, all at once or not at all. With `keepPrevious`, the copy it replaces is first kept
    /// beside it under a name of its own. Answers whether it was written.
    virtual void Commit(const std::string& name, Slot slot, bool keepPrevious, std::function<void(bool)> answer) = 0;
    /// Delivers the answers that are ready.
    virtual void Poll() = 0;
};

/// The desktop store: each slot is a file in a folder, such as a synchronised one. Without a folder,
/// signing in is refused. Files are read and written on a worker thread.
std::unique_ptr<SavedGamesStore> MakeFolderSavedGamesStore(std::optional<std::filesystem::path> folder);

}  // namespace rotfang
