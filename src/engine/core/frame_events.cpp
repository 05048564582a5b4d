/*
 * Gathers counts and names of costly work in one tally shared by all threads. Note adds to it
 * while recording is on, and Take hands it over and leaves an empty one behind. The mutex covers
 * the tally; the recording flag is atomic so that it can be read without the lock.
 */
#include "engine/core/frame_events.hpp"

#include <fmt/format.h>

#include <atomic>
#include <mutex>

namespace rotfang {

namespace {

std::atomic<bool> recording{false};
std::mutex guard;
FrameEvents::Tally current;

}  // namespace

bool FrameEvents::Tally::Empty() const {
    for (const int count : counts) {
        if (count > 0) {
            return false;
        }
    }
    return true;
}

std::string FrameEvents::Tally::Describe() const {
    std::string text;
    for (std::size_t kind = 0; kind < KindCount; ++kind) {
        if (counts[kind] == 0) {
            continue;
        }
        if (!text.empty()) {
            text += "; ";
        }
        text += fmt::format("{} {}", counts[kind], Name(static_cast<Kind>(kind)));
        // The dots show that more were counted than can be named. Two noted as "a" and "b" give "2
        // instantiated (a, b)".
        if (!names[kind].empty()) {
            text += fmt::format(" ({}{})", names[kind], counts[kind] > NamesKept ? ", ..." : "");
        }
    }
    return text;
}

void FrameEvents::Note(Kind kind, std::string_view what) {
    // Checked before locking, so that a note costs a single atomic read while recording is off.
    if (!recording.load(std::memory_order_relaxed)) {
        return;
    }
    const std::scoped_lock lock(guard);
    const auto index = static_cast<std::size_t>(kind);
    const int count = ++current.counts[index];
    // The limit is on the count, so an unnamed note among the first eight uses up a place too.
    if (count <= NamesKept && !what.empty()) {
        std::string& names = current.names[index];
        names += names.empty() ? "" : ", ";
        names += what;
    }
}

void FrameEvents::SetRecording(bool on) {
    recording = on;
    const std::scoped_lock lock(guard);
    // Cleared on turning off as well as on, so old notes do not leak into the next recording.
    current = {};
}

bool FrameEvents::Recording() {
    return recording;
}

FrameEvents::Tally FrameEvents::Take() {
    const std::scoped_lock lock(guard);
    Tally taken = std::move(current);
    // Moving leaves the integer counts as they were, so without this reset they would be reported
    // again by the next take.
    current = {};
    return taken;
}

std::string_view FrameEvents::Name(Kind kind) {
    switch (kind) {
        case Kind::AssetRead:
            return "assets read";
        case Kind::Instantiated:
            return "instantiated";
        case Kind::SoundSynthesised:
            return "sounds synthesised";
        case Kind::MeshUploaded:
            return "meshes uploaded";
        case Kind::SkinBuilt:
            return "skins built";
        case Kind::ProgramBuilt:
            return "programs built";
        case Kind::TargetMade:
            return "render targets made";
        case Kind::PictureMade:
            return "pictures made";
        case Kind::TextureUploaded:
            return "textures uploaded";
        case Kind::Count:
            break;
    }
    return "?";
}

}  // namespace rotfang
