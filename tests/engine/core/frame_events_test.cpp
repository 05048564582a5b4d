/*
 * Checks that FrameEvents counts notes by kind only while recording is on, and that Take hands
 * over the tally and starts a new one. Describe turns a tally into text, with a limited number of
 * names for each kind.
 */
#include "engine/core/frame_events.hpp"

#include <gtest/gtest.h>

#include <string>

namespace rotfang {
namespace {

using Kind = FrameEvents::Kind;

class FrameEventsTest : public ::testing::Test {
protected:
    // The switch is static, so left on it would carry over into the next test.
    void TearDown() override { FrameEvents::SetRecording(false); }
};

TEST_F(FrameEventsTest, ATakeTellsWhatWasNotedSinceTheLastOneWithTheFirstNames) {
    FrameEvents::Note(Kind::AssetRead, "Before");
    FrameEvents::SetRecording(true);
    EXPECT_TRUE(FrameEvents::Take().Empty()) << "nothing is kept while recording is off";

    // Two notes more than the names kept: the count must include them, while the list of names
    // ends in "...".
    for (int i = 0; i < FrameEvents::NamesKept + 2; ++i) {
        FrameEvents::Note(Kind::Instantiated, "Walker");
    }
    FrameEvents::Note(Kind::AssetRead, "Sounds/Coin");
    FrameEvents::Note(Kind::MeshUploaded);
    const FrameEvents::Tally tally = FrameEvents::Take();
    EXPECT_EQ(tally.Count(Kind::Instantiated), FrameEvents::NamesKept + 2);
    EXPECT_EQ(tally.Count(Kind::AssetRead), 1);
    const std::string text = tally.Describe();
    EXPECT_NE(text.find("1 assets read (Sounds/Coin)"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("; 1 meshes uploaded")) << "a kind noted without names: " << text;
    EXPECT_NE(text.find("Walker, ...)"), std::string::npos) << "names past the kept ones are counted only: " << text;
    EXPECT_EQ(text.find("Before"), std::string::npos);

    EXPECT_TRUE(FrameEvents::Take().Empty()) << "a take starts afresh";
}

}  // namespace
}  // namespace rotfang
