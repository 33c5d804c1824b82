/*
 * Checks that ParseJson turns bad or oversized text into a false result with a message and a null
 * tree, without throwing. A table of cases runs under small limits on depth, bytes and elements,
 * with texts built to land on a limit or just past it. A separate test covers the ordered tree and
 * the wording of the depth error.
 */
#include "engine/base/JsonParse.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

struct ParseCase {
    const char* name;
    std::string text;
    bool readable;
};

// A list of n zeros: n + 1 values.
std::string Zeros(int n) {
    std::string text = "[";
    for (int i = 0; i < n; ++i)
        text += i == 0 ? "0" : ", 0";
    return text + "]";
}

// An object of n entries: each key and each value counts, so 2n + 1 values.
std::string Entries(int n) {
    // The keys are numbered so that they stay distinct: Entries(2) is {"k0": true, "k1": true},
    // five values with the object itself.
    std::string text = "{";
    for (int i = 0; i < n; ++i)
        text += (i == 0 ? "\"k" : ", \"k") + std::to_string(i) + "\": true";
    return text + "}";
}

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseJsonCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseJsonCases, EveryFailureIsAnErrorNeverAThrow) {
    const ParseCase& c = GetParam();
    // Starts as a number, so a null after a failure proves that the parser reset it.
    nlohmann::json out = 1;
    std::string error;
    bool ok = false;
    // The cases are sized for these limits, so changing one means changing the texts as well.
    EXPECT_NO_THROW(ok = engine::ParseJson(c.text, out, error, {.maxDepth = 8, .maxBytes = 4096, .maxElements = 64}));
    EXPECT_EQ(ok, c.readable) << error;
    if (!ok) {
        EXPECT_TRUE(out.is_null());
        EXPECT_FALSE(error.empty());
    }
}

// With 64 elements allowed, Zeros(63) makes 64 values and fits, while Zeros(64) and Entries(32)
// both make 65. The strings with a NUL are built with an explicit length of 7, because a plain
// literal would stop at the NUL and leave a different text. The escaped quote among the brackets
// checks that the string is not taken to end there.
INSTANTIATE_TEST_SUITE_P(
    All, ParseJsonCases,
    ::testing::Values(ParseCase{"Object", R"({"a":[1,2,{"b":"c"}]})", true},
                      ParseCase{"SyntaxError", R"({"a":)", false}, ParseCase{"NumberOverflow", R"({"x":1e400})", false},
                      ParseCase{"DepthAtLimit", std::string(8, '[') + std::string(8, ']'), true},
                      ParseCase{"DepthPastLimit", std::string(9, '[') + std::string(9, ']'), false},
                      ParseCase{"BracketsInStringsDoNotCount", R"(["[[[[[[[[[[[[\"{{{{{{{{{{"])", true},
                      ParseCase{"HugeNesting", std::string(100000, '[') + std::string(100000, ']'), false},
                      ParseCase{"OverByteLimit", "\"" + std::string(5000, 'a') + "\"", false},
                      ParseCase{"ElementsAtLimit", Zeros(63), true}, ParseCase{"ElementsPastLimit", Zeros(64), false},
                      ParseCase{"KeysCountAsElements", Entries(32), false},
                      ParseCase{"CommasInStringsDoNotCount", "[\"" + std::string(200, ',') + "\"]", true},
                      ParseCase{"NulAfterTheDocument", std::string("[1]\0[2]", 7), false},
                      ParseCase{"NulInAString", std::string("[\"a\0b\"]", 7), false}, ParseCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

} // namespace

TEST(ParseJson, TheOrderedTreeKeepsTheKeysInTheOrderOfTheText) {
    nlohmann::ordered_json out;
    std::string error;
    // Neither level is in alphabetical order, so a tree that sorts its keys would fail.
    ASSERT_TRUE(engine::ParseJson(R"({"sound":1,"game":{"z":1,"a":2}})", out, error));
    EXPECT_EQ(out.dump(), R"({"sound":1,"game":{"z":1,"a":2}})");
    // The tree still holds the earlier result, which a failure must clear.
    EXPECT_FALSE(engine::ParseJson(R"({"x":1e400})", out, error));
    EXPECT_TRUE(out.is_null());
    EXPECT_FALSE(engine::ParseJson(std::string(100, '['), out, error, {.maxDepth = 8}));
    EXPECT_NE(error.find("deeper than 8"), std::string::npos) << error;
}
