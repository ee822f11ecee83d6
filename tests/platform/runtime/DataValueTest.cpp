// Data files read into plain values: member order kept, whole numbers told from fractions, and a
// syntax error reported with its line.

#include "platform/runtime/DataValue.h"

#include <gtest/gtest.h>

namespace {

TEST(DataValue, ReadsATreeKeepingMemberOrderAndWholeNumbers) {
    std::string error;
    // "b" comes before "a" in the text, so a reader that sorted its members would fail the check
    // on the first name.
    const auto root = Engine::ParseDataText(R"({"b": [1, 2.5, "x", true, null], "a": {"n": -3}})", error);
    ASSERT_TRUE(root) << error;
    ASSERT_TRUE(root->isObject());
    ASSERT_EQ(root->members().size(), 2u);
    EXPECT_EQ(root->members()[0].first, "b");
    const auto& items = root->Find("b")->items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_TRUE(items[0].isInteger());
    // 1 and 2.5 are both numbers, but only 1 counts as an integer.
    EXPECT_TRUE(items[1].isNumber());
    EXPECT_FALSE(items[1].isInteger());
    EXPECT_DOUBLE_EQ(items[1].AsNumber(), 2.5);
    EXPECT_EQ(items[2].AsText(), "x");
    EXPECT_TRUE(items[3].AsBool());
    EXPECT_TRUE(items[4].isNull());
    EXPECT_EQ(root->Find("a")->Find("n")->AsNumber(), -3);
    // Find gives null both for an absent member and for a value that is not an object, so look-ups
    // need no type check first.
    EXPECT_EQ(root->Find("missing"), nullptr);
    EXPECT_EQ(items[0].Find("n"), nullptr) << "a number has no members";
}

TEST(DataValue, ASyntaxErrorNamesItsLine) {
    std::string error;
    EXPECT_FALSE(Engine::ParseDataText("{\n \"a\": 1,\n}", error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

} // namespace
