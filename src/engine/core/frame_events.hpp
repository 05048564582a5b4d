#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rotfang {

/// Counts the costly first-time work done in a frame (an asset read, a copy made of a template, a sound
/// synthesised, a mesh or a picture handed to the graphics card, a shader program built) so that a slow
/// frame can tell what it did. Nothing is kept until recording is turned on; then each kind keeps its
/// count and the names of its first few.
class FrameEvents {
public:
    enum class Kind : std::uint8_t {
        AssetRead,
        Instantiated,
        SoundSynthesised,
        MeshUploaded,
        SkinBuilt,
        ProgramBuilt,
        TargetMade,
        PictureMade,
        TextureUploaded,
        Count
    };
    static constexpr std::size_t KindCount = static_cast<std::size_t>(Kind::Count);
    /// The names a kind keeps in one tally; past these only the count grows.
    static constexpr int NamesKept = 8;

    /// What was noted between two takes.
    struct Tally {
        std::array<int, KindCount> counts{};
        std::array<std::string, KindCount> names;

        int Count(Kind kind) const { return counts[static_cast<std::size_t>(kind)]; }
        bool Empty() const;
        /// One phrase a kind that happened, such as "3 instantiated (Enemies/Walker, ...)"; empty when none.
        std::string Describe() const;
    };

    /// Safe from any thread; does nothing while recording is off.
    static void Note(Kind kind, std::string_view what = {});
    static void SetRecording(bool recording);
    static bool Recording();
    /// What was noted since the last take, and starts afresh.
    static Tally Take();
    /// What a kind is called in a tally's description.
    static std::string_view Name(Kind kind);
};

}  // namespace rotfang
