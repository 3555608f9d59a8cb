/*
 * Pins down the attribute map's contract through its JSON text: keys keep their order, a key
 * occurs once, and a value is a string or null. Comparing whole strings checks order and content
 * together.
 */
#include "services/AttributeMap.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using Engine::AttributeMap;

TEST(AttributeMapTest, KeepsInsertionOrderThroughSetAndRemove) {
    AttributeMap map{{"b", "1"}, {"a", "2"}, {"c", std::nullopt}};
    map.Set("a", "3");  // in place
    map.Set("d", "4");  // at the end
    EXPECT_TRUE(map.Remove("b"));
    EXPECT_FALSE(map.Remove("b"));
    // From b, a, c: a changes in place, d joins the end and b goes, leaving a, c, d.
    EXPECT_EQ(map.ToJson(), R"({"a":"3","c":null,"d":"4"})");
    // Find separates two cases: a non-null pointer to an empty optional is a key holding null,
    // while a null pointer is an absent key.
    ASSERT_NE(map.Find("c"), nullptr);
    EXPECT_FALSE(map.Find("c")->has_value());
    EXPECT_EQ(map.Find("x"), nullptr);
}

TEST(AttributeMapTest, DuplicateKeyIsRejectedAndLeavesTheMapAsItWas) {
    AttributeMap map{{"level_name", "a"}};
    try {
        map.Add("level_name", "b");
        FAIL() << "a duplicate key must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: level_name");
    }
    EXPECT_EQ(map.ToJson(), R"({"level_name":"a"})");
}

TEST(AttributeMapTest, ReadsBackWhatItWritesAndRejectsOtherShapes) {
    const AttributeMap map{{"k", "v \"q\" é"}, {"n", std::nullopt}};
    EXPECT_EQ(AttributeMap::FromJson(map.ToJson()), map);

    // An array, a bare string, a number as value, a nested object, cut-off text and empty text
    // must all surface as the same exception type, so callers need to catch just one.
    for (const char* bad : {"[]", "\"text\"", "{\"value\": 1.5}", "{\"a\": {}}", "{\"a\": ", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(AttributeMap::FromJson(bad), std::invalid_argument);
    }
}

TEST(AttributeMapTest, InvalidUtf8IsWrittenWithReplacementCharacters) {
    // The literal is split because "b" is a hex digit and would be read as part of the escape. The
    // byte FF never occurs in UTF-8; the expected bytes EF BF BD encode the replacement character
    // U+FFFD.
    const AttributeMap map{{"k", std::string("a\xff"
                                             "b")}};
    EXPECT_EQ(map.ToJson(),
              "{\"k\":\"a\xEF\xBF\xBD"
              "b\"}");
}

}  // namespace
