#pragma once

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace rotfang {

/// Reads every authored file of the assets folder once, on a thread of its own while the game starts, so
/// that a file damaged anywhere in the folder stops the game with one line at the start, not in the middle
/// of play when a room or screen first needs it.
class AssetScan {
public:
    explicit AssetScan(std::vector<std::filesystem::path> files);

    /// Once the scan is done: the first fault it found (file, line, column and what is wrong), if any.
    /// Empty while it runs, and after the first answer.
    std::optional<std::string> TakeFault();
    /// Whether the scan has read every file.
    bool Finished() const;

private:
    std::future<std::optional<std::string>> _result;
};

}  // namespace rotfang
