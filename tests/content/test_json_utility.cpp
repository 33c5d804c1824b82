/*
 * Checks the typed reads of JsonUtility_QZ from a JSON dictionary and the log lines it writes,
 * both for failed reads and for DumpLog. GetData reports success as a bool and sets its output in
 * either case, so the tests start from a value that must be overwritten. The log is shared by the
 * whole process, which is why it is cleared right before the call whose lines are examined. The
 * last test runs the dump on a thread with a small stack to show that nesting depth does not use
 * up stack.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <pthread.h>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/JsonUtility_QZ.h"
#include "engine/base/Log.h"

using nlohmann::json;

namespace {

// Copies only the text of each line, so a whole dump can be compared in one step, including its
// order and any extra line. It suits short dumps, since the log keeps a limited amount.
std::vector<std::string> LoggedTexts() {
    std::vector<std::string> texts;
    for (const engine::LogLine& line : engine::Log::Lines())
        texts.push_back(line.text);
    return texts;
}

TEST(JsonUtility, GetDataIntoInt32) {
    struct Case {
        const char* name;
        json entry; // discarded: the key is missing
        bool ok;
        int value;
        const char* logged; // a line the read must write, or nullptr for a silent read
    };
    // These reads are stricter than the mapping of RemoteData: the text "7" is refused here and
    // not converted. Numbers and booleans are accepted, with halves rounded to even, so 2.5 gives
    // 2 and 2.7 gives 3.
    const std::vector<Case> cases = {
        {"64-bit integer 7", 7LL, true, 7, nullptr},
        {"negative integer", -12, true, -12, nullptr},
        {"boolean", true, true, 1, nullptr},
        {"fraction rounds half to even", 2.5, true, 2, nullptr},
        {"fraction rounds to nearest", 2.7, true, 3, nullptr},
        {"text \"7\"", "7", false, 0, "JsonUtility#GetData not match type. needType=int32 valueType=string key=[v]"},
        {"list", json::array({1}), false, 0,
         "JsonUtility#GetData not match type. needType=int32 valueType=list key=[v]"},
        {"null", nullptr, false, 0, "JsonUtility#GetData value is null. needType=int32 key=[v]"},
        {"beyond 32 bits", 5000000000LL, false, 0, "JsonUtility#GetData fail type=int32 key=[v] e="},
        {"missing", json(json::value_t::discarded), false, 0, "JsonUtility#GetData not found key=[v]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second key is there for the failure dump, which must show the whole dictionary and
        // not just the key that was asked for.
        json data = {{"other", "x"}};
        if (!c.entry.is_discarded()) data["v"] = c.entry;
        engine::Log::Clear();
        // -1 is no expected result, so a read that leaves its output untouched is noticed. A
        // failed read must set it to 0.
        int value = -1;
        EXPECT_EQ(JsonUtility_QZ::GetData(data, "v", value), c.ok);
        EXPECT_EQ(value, c.value);
        if (c.logged == nullptr) {
            EXPECT_EQ(engine::Log::Count(), 0u);
            continue;
        }
        // The line with the cause has one space before "key" and the closing failure line below
        // has two, so the overflow case cannot satisfy both checks with a single line.
        EXPECT_TRUE(engine::Log::Contains(c.logged));
        // Every failure ends with the failure line and a dump of the whole dictionary.
        EXPECT_TRUE(engine::Log::Contains("JsonUtility#GetData fail type=int32  key=[v]"));
        EXPECT_TRUE(engine::Log::Contains("===== START ========================="));
        EXPECT_TRUE(engine::Log::Contains("  key[other] = [x] string"));
        EXPECT_TRUE(engine::Log::Contains("====== END ========================"));
    }
}

TEST(JsonUtility, GetDataIntoOtherTypes) {
    const json data = json::parse(R"({"big": 5000000000, "name": "app", "none": null, "list": [1, 2], "seven": 7})");

    std::int64_t big = 0;
    EXPECT_TRUE(JsonUtility_QZ::GetData(data, "big", big));
    EXPECT_EQ(big, 5000000000LL);

    std::string name = "old";
    EXPECT_TRUE(JsonUtility_QZ::GetData(data, "name", name));
    EXPECT_EQ(name, "app");
    // Null means different things by target: it empties a string and counts as success, while for
    // an int it is a failure.
    EXPECT_TRUE(JsonUtility_QZ::GetData(data, "none", name)) << "a text may be null";
    EXPECT_EQ(name, "");
    engine::Log::Clear();
    // No conversion in this direction either: the integer 7 is not turned into the text "7".
    EXPECT_FALSE(JsonUtility_QZ::GetData(data, "seven", name));
    EXPECT_TRUE(engine::Log::Contains("needType=string valueType=int64 key=[seven]"));

    // Starts with a value so that a null has something to clear. For an optional, null is a
    // successful read that leaves it empty.
    std::optional<int> maybe = 3;
    EXPECT_TRUE(JsonUtility_QZ::GetData(data, "none", maybe));
    EXPECT_FALSE(maybe.has_value());
    EXPECT_TRUE(JsonUtility_QZ::GetData(data, "seven", maybe));
    EXPECT_EQ(maybe, 7);

    double fraction = 0;
    EXPECT_TRUE(JsonUtility_QZ::GetData(data, "seven", fraction));
    EXPECT_DOUBLE_EQ(fraction, 7.0);

    json list;
    EXPECT_TRUE(JsonUtility_QZ::GetData(data, "list", list));
    EXPECT_EQ(list, json::array({1, 2}));
    json::object_t dictionary;
    engine::Log::Clear();
    // A json target takes whatever value is there, but a dictionary target insists on an object
    // and refuses the list.
    EXPECT_FALSE(JsonUtility_QZ::GetData(data, "list", dictionary));
    EXPECT_TRUE(engine::Log::Contains("needType=dictionary valueType=list key=[list]"));
}

TEST(JsonUtility, GetDataOnSomethingThatIsNoDictionaryFails) {
    engine::Log::Clear();
    int value = 5;
    EXPECT_FALSE(JsonUtility_QZ::GetData(json::array({1}), "v", value));
    // The old 5 is gone: the output is reset even when the lookup itself fails.
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(engine::Log::Contains("JsonUtility#GetData fail type=int32 key=[v] e="));

    engine::Log::Clear();
    EXPECT_FALSE(JsonUtility_QZ::IsKeyData(nullptr, "v"));
    EXPECT_TRUE(engine::Log::Contains("JsonUtility#GetData fail type= key=[v] e="));
    // A key with a null value counts as present. Only a missing key, or data that is no
    // dictionary, gives false.
    EXPECT_TRUE(JsonUtility_QZ::IsKeyData({{"v", nullptr}}, "v"));
    EXPECT_FALSE(JsonUtility_QZ::IsKeyData({{"w", 1}}, "v"));
}

TEST(JsonUtility, DumpLogIndentsNestedCollections) {
    engine::Log::Clear();
    JsonUtility_QZ::DumpLog(json::parse(R"({"a": [1, 2]})"), "");
    // Each level adds four spaces: entries stand at 2 at the top and at 6 one level down, with the
    // start and end markers of the nested list at 4. The outermost value has its own START and END
    // lines and no line with a count.
    const std::vector<std::string> expected = {
        "===== START =========================",
        "  key[a] = [2 items] list",
        "    ----- start -------------------------",
        "      0 = [1] int64",
        "      1 = [2] int64",
        "    ----- end -------------------------",
        "====== END ========================",
    };
    EXPECT_EQ(LoggedTexts(), expected);
}

TEST(JsonUtility, DumpLogNamesNullsAndNestedDictionaries) {
    engine::Log::Clear();
    JsonUtility_QZ::DumpLog(json::parse(R"([null, {"k": "v"}])"), "");
    // A list may be the outermost value as well. Its entries are named by index, those of a
    // dictionary by key[...], and a null prints as empty brackets with the type null.
    const std::vector<std::string> expected = {
        "===== START =========================",
        "  0 = [] null",
        "  1 = [1 items] dictionary",
        "    ----- start -------------------------",
        "      key[k] = [v] string",
        "    ----- end -------------------------",
        "====== END ========================",
    };
    EXPECT_EQ(LoggedTexts(), expected);
}

// Runs `work` on a thread with a stack of `bytes`, as a phone's secondary threads have.
void OnSmallStack(std::size_t bytes, void (*work)(void*), void* argument) {
    // A thread's start routine takes a single pointer, so the function and its argument travel
    // together in this struct. It lives on the caller's stack, which is valid because the thread
    // is joined before this function returns.
    struct Call {
        void (*work)(void*);
        void* argument;
    } call{work, argument};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    // ASSERT_EQ returns from the function on failure, so a thread that was never created is not
    // joined.
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* c) -> void* {
                      static_cast<Call*>(c)->work(static_cast<Call*>(c)->argument);
                      return nullptr;
                  },
                  &call),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(JsonUtility, DumpLogOfADeepValueNeedsNoDeepStack) {
    constexpr int DEPTH = 5000;
    json deep = json::array();
    // Builds the value from the inside out and moves it at each step; copying would walk through
    // all the levels built so far. One empty list wrapped 5000 times makes 5001 nested lists.
    for (int i = 0; i < DEPTH; ++i) {
        json outer = json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    // The deeper lines are indented by their depth: megabytes in all, more than the log keeps, so they are counted
    // in a log file.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    engine::Log::SetFile(file);
    // A recursive dump takes some hundred bytes of stack a level: a megabyte here, four times what the thread has.
    OnSmallStack(
        256 * 1024, [](void* value) { JsonUtility_QZ::DumpLog(*static_cast<json*>(value), ""); }, &deep);
    // The log must let go of the file before it is read back and closed, or later lines would go
    // to a closed stream.
    engine::Log::SetFile(nullptr);
    engine::Log::SetEcho(true);
    std::rewind(file);
    std::size_t starts = 0, ends = 0;
    std::string line, last;
    // Reads character by character because the lines have no useful maximum length: at four spaces
    // a level, the deepest begin with about 20000 spaces. c is an int so that EOF differs from
    // every character.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (c != '\n') {
            line.push_back(static_cast<char>(c));
            continue;
        }
        starts += line.find("----- start") != std::string::npos ? 1 : 0;
        ends += line.find("----- end") != std::string::npos ? 1 : 0;
        last = std::move(line);
        // A moved-from string has an unspecified content, so it is cleared before the next line is
        // collected.
        line.clear();
    }
    std::fclose(file);
    // Of the 5001 lists the outermost prints START in capitals, which this search does not match.
    // The other 5000, the empty innermost one included, each print one pair of markers.
    EXPECT_EQ(starts, static_cast<std::size_t>(DEPTH));
    EXPECT_EQ(ends, static_cast<std::size_t>(DEPTH));
    // The closing line comes last only if the dump ran through to its end.
    EXPECT_EQ(last, "====== END ========================");
}

} // namespace
