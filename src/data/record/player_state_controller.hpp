#pragma once

#include "data/record/player_state.hpp"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace rotfang {

/// The owner of the one player record: binds it to its key in the settings store, hands the live record
/// to every caller, saves it (locally, or locally and to the cloud copy), decides whether a cloud copy read
/// at start-up replaces it, and saves on its own on pause, resume, quit and every change of active scene.
class PlayerStateController {
public:
    static constexpr std::string_view ProgressPlayerPrefKey = "PlayerProgress_9";

    /// The live record; the first call of the run loads it.
    static PlayerState& GetState();
    /// Adds one to the save version and writes the record; with `localOnly` false, also asks the cloud
    /// copy to upload it.
    static void Save(bool localOnly);
    /// The stored text as last written, as UTF-8 bytes; empty when nothing is stored.
    static std::vector<std::uint8_t> GetRawDataAsByteArray();
    /// Offers a cloud copy: true only when it was adopted, so that the next `GetState()` gives the record
    /// read from it.
    static bool TryReadRawBytesData(std::span<const std::uint8_t> rawData);
};

}  // namespace rotfang
