#pragma once

#include "tools/playtest/play_session.hpp"

#include <filesystem>

namespace rotfang::playtest {

/// How far a campaign run may go before it counts as stuck.
struct CampaignRun {
    /// Tries at one boss before the run gives up on it.
    int maxAttempts = 40;
    /// Ends the run, done, once this many bosses have fallen and the menus after the last are played;
    /// 0 plays on to the finished content.
    int bosses = 0;
};

/// Plays the whole campaign from a fresh install as a patient person would: the consent, the tutorial
/// and the first mission, then round after round of the menus (claiming what is free, opening the chests
/// it has, upgrading what it can afford) and a mission at the current boss, until the last boss falls and
/// the finished-content popup's chest is open. It touches only the pointer, the keys and the passing of
/// time (waiting for energy), and prints the attempts and item levels at each boss.
PlayReport PlayCampaign(PlaySession& session, const std::filesystem::path& assets, const CampaignRun& run);

}  // namespace rotfang::playtest
