/*
 * Pins what ParseYaml and WriteYaml promise together: nodes keep their order, their spelling and
 * their place in the text, bad text ends in a ContentError, and a written tree parses back.
 * Scalars are compared as text, numbers included, because a node hands back what was written. Two
 * tests drive the parser into failures; the last builds a tree by hand and sends it through the
 * writer and back.
 */
#include "engine/content/yaml_reader.hpp"
#include "engine/content/yaml_writer.hpp"

#include <gtest/gtest.h>

namespace rotfang {

TEST(YamlTest, NodesKeepTheirPlaceAndHowTheyWereWritten) {
    const Node root = ParseYaml("name: Walker\nlife: 24\ntags: [fast, 'slow']\nlegend: {o: Props/Barrel}\n", "z.yaml");
    ASSERT_TRUE(root.IsMapping());
    ASSERT_EQ(root.Size(), 4u);
    EXPECT_EQ(root.Pairs()[1].key.Text(), "life");

    const Node* life = root.Find("life");
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->Text(), "24");
    // Lines and columns count from 1 and the mark belongs to the value, not to its key: in "life:
    // 24" the 2 is the seventh character.
    EXPECT_EQ(life->GetMark().line, 2);
    EXPECT_EQ(life->GetMark().column, 7);
    EXPECT_EQ(life->GetMark().File(), "z.yaml");

    const Node& tags = *root.Find("tags");
    EXPECT_FALSE(tags.Items()[0].IsQuoted());
    EXPECT_TRUE(tags.Items()[1].IsQuoted());
    EXPECT_EQ(root.Find("legend")->Find("o")->Text(), "Props/Barrel");
    EXPECT_EQ(root.Find("missing"), nullptr);
}

TEST(YamlTest, MalformedTextGivesOneErrorWithItsLine) {
    struct Case {
        const char* name;
        const char* text;
        int line;
        const char* says;
    };
    for (const Case& c : {
             Case{"bad syntax", "a: 1\nb: [1, 2]]\nc: 3\n", 2, "bad YAML"},
             Case{"bad indentation", "a: 1\nb:\n  c: 2\n d: 3\n", 4, "bad YAML"},
             Case{"repeated key", "speed: 1\nlife: 2\nspeed: 3\n", 3, "'speed' is given twice"},
             Case{"tag", "a: !Thing 3\n", 1, "tags"},
             Case{"two documents", "a: 1\n---\nb: 2\n", 2, "one document"},
             Case{"alias without anchor", "a: *nothing\n", 1, "no anchor"},
         }) {
        SCOPED_TRACE(c.name);
        try {
            ParseYaml(c.text, "room.yaml");
            // Reached only if ParseYaml returns; without it, a text that wrongly parses would pass
            // its row unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.File(), "room.yaml");
            EXPECT_EQ(error.Line(), c.line) << error.what();
            EXPECT_NE(error.Message().find(c.says), std::string::npos) << error.what();
            EXPECT_TRUE(std::string(error.what()).starts_with("room.yaml:")) << error.what();
        }
    }
}

TEST(YamlTest, DeepNestingIsAnErrorNotACrash) {
    // The brackets balance, so depth alone can be the reason to refuse this text.
    const std::string text = std::string(5000, '[') + std::string(5000, ']');
    try {
        ParseYaml(text, "deep.yaml");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.Line(), 1);
        EXPECT_NE(error.Message().find("nested deeper"), std::string::npos) << error.what();
    }
}

TEST(YamlTest, WrittenTreesReadBackTheSame) {
    Node root = Node::Mapping();
    root.Set("plain", Node::String("Props/Crate"));
    // Has to be written with quotes, or reading it back could not tell this string from the number
    // 12.
    root.Set("looksLikeANumber", Node::String("12"));
    // Left bare after "hex: ", the # would start a YAML comment and the value would be lost.
    root.Set("hex", Node::String("#FFC629"));
    root.Set("lines", Node::String("one\ntwo: \"three\""));
    // 0.6f is not exactly 0.6, so the writer has to choose the short form rather than the digits
    // of the widened double.
    root.Set("ratio", Node::Float(0.6f));
    // Keeps its ".0" in the text, so a whole float does not turn into an integer.
    root.Set("whole", Node::Float(2.0f));
    Node steps = Node::Sequence();
    steps.Push(Node::String("WanderAction"));
    Node attack = Node::Mapping();
    // Set hands back the stored value, so the chained call puts range inside the AttackAction
    // mapping and not beside it.
    attack.Set("AttackAction", Node::Mapping()).Set("range", Node::Integer(-3));
    steps.Push(attack);
    Node nested = Node::Sequence();
    nested.Push(Node::Sequence());
    steps.Push(nested);
    root.Set("steps", steps);
    root.Set("empty", Node::Null());

    const Node back = ParseYaml(WriteYaml(root), "written.yaml");
    EXPECT_EQ(back.Find("plain")->Text(), "Props/Crate");
    EXPECT_TRUE(back.Find("looksLikeANumber")->IsQuoted());
    EXPECT_EQ(back.Find("hex")->Text(), "#FFC629");
    EXPECT_EQ(back.Find("lines")->Text(), "one\ntwo: \"three\"");
    EXPECT_EQ(back.Find("ratio")->Text(), "0.6");
    EXPECT_EQ(back.Find("whole")->Text(), "2.0");
    const Node& backSteps = *back.Find("steps");
    ASSERT_EQ(backSteps.Size(), 3u);
    EXPECT_EQ(backSteps.Items()[0].Text(), "WanderAction");
    EXPECT_EQ(backSteps.Items()[1].Find("AttackAction")->Find("range")->Text(), "-3");
    EXPECT_TRUE(backSteps.Items()[2].Items()[0].IsSequence());
    EXPECT_TRUE(back.Find("empty")->IsNull());
}

}  // namespace rotfang
