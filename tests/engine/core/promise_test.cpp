#include "engine/core/promise.hpp"

#include <gtest/gtest.h>

namespace rotfang {

TEST(PromiseTest, ThenFlattensAndPassesValues) {
    Promise<int> first;
    Promise<std::string> second;
    std::string seen;
    first.Then([&](const int& value) { return value * 2; })
        .Then([&](const int& value) {
            seen = std::to_string(value);
            return second;
        })
        .Then([&](const std::string& text) { seen += text; });
    first.Resolve(21);
    EXPECT_EQ(seen, "42");
    second.Resolve("!");
    EXPECT_EQ(seen, "42!");
}

}  // namespace rotfang
