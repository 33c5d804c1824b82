/*
 * Checks how a content document in JSON text becomes RemoteData records, and how RemoteDataManager
 * accepts such a document and serves it. The mapping tests hand text straight to
 * JsonMapping<RemoteData>::Parse and look at the fields, or at the path and message in
 * JsonReadError when a value does not fit. The loader tests go through SaveMsgData and then read
 * the outcome with static accessors that are given the engine world. A world keeps the first
 * document it accepts, so a test that needs another one accepted has to reset in between.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <unistd.h>

#include "content/ContentReset.h"
#include "content/RemoteData.h"
#include "content/RemoteDataManager.h"
#include "engine/HostileJson.h"
#include "engine/base/Log.h"

using nlohmann::json;

namespace {

// Binary mode keeps the bytes of the UTF-8 fixture as they are on every platform. A file that
// cannot be opened gives an empty string, which then shows up at the caller as an unreadable
// document and not here.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(MYSTERY_FIXTURES) + "/content/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One stage of one section and both status records: the smallest document that loads.
json SmallDocument() {
    // Parsed anew on each call, so a test may change or erase keys without affecting another. The
    // two status records differ on purpose in their keys: trap_count is given in status_android
    // alone.
    return json::parse(R"({
        "data": [{"stageId": 1, "stageName": "雨の夜の密室", "illust": "stage1.png",
                  "section": [{"sectionId": 1, "illust": "s1_1.png", "question": "どこ？",
                               "answer_x": 150, "answer_y": 700, "answer_w": 180, "answer_h": 140, "correct": ""}]}],
        "status": {"review_count": 5, "trap_time": 1.5},
        "status_android": {"review_count": 5, "trap_count": 3, "trap_time": 1.5}
    })");
}

// One row of the conversion table. The change is applied to a fresh small document, and
// failingPath decides which outcome is expected: null means the document must read, a text means
// it must be refused with exactly that path.
struct ConversionCase {
    const char* name;
    std::function<void(json&)> change;
    const char* failingPath; // nullptr: the document reads
    // May be left out: an empty std::function tests as false and is skipped. It runs only for
    // documents that read, so it may use the record freely.
    std::function<void(const RemoteData&)> check = {};
};

// Uses at() so that an empty list throws and fails the test, where plain indexing would be
// undefined.
const Section& FirstSection(const RemoteData& d) { return d.Data.at(0).Section.at(0); }

TEST(ContentMapping, AValueReadsWhenItCanBeConvertedToItsFieldAndOnlyThen) {
    // The explicit json& return type matters: without it the lambda would return a copy, and the
    // cases would change that copy and leave the document as it was.
    auto section = [](json& d) -> json& { return d["data"][0]["section"][0]; };
    // Fractions go to the nearest integer and halves to the even one: 150.6 reads as 151, 0.5 as
    // 0, and the text "150.5" as 150. The 32-bit cases sit one step outside the range: 2147483648
    // is one above the largest value and -2147483649 one below the smallest. trap_count accepts
    // 5000000000, so that field is wider than answer_x.
    const std::vector<ConversionCase> cases = {
        {"the small document", [](json&) {}, nullptr},
        // Converted: a numeric text, a fraction, a boolean where a number belongs; a number where a text belongs.
        {"answer_x as numeric text", [&](json& d) { section(d)["answer_x"] = "150"; }, nullptr,
         [](const RemoteData& r) { EXPECT_EQ(FirstSection(r).AnswerX, 150); }},
        {"answer_x as numeric text with blanks", [&](json& d) { section(d)["answer_x"] = " -7 "; }, nullptr,
         [](const RemoteData& r) { EXPECT_EQ(FirstSection(r).AnswerX, -7); }},
        {"answer_x as a fractional text", [&](json& d) { section(d)["answer_x"] = "150.5"; }, nullptr,
         [](const RemoteData& r) { EXPECT_EQ(FirstSection(r).AnswerX, 150); }},
        {"answer_x as a fraction", [&](json& d) { section(d)["answer_x"] = 150.6; }, nullptr,
         [](const RemoteData& r) { EXPECT_EQ(FirstSection(r).AnswerX, 151); }},
        {"answer_x in exponent notation", [&](json& d) { section(d)["answer_x"] = "1.5e2"; }, nullptr,
         [](const RemoteData& r) { EXPECT_EQ(FirstSection(r).AnswerX, 150); }},
        {"stageId as a boolean", [](json& d) { d["data"][0]["stageId"] = true; }, nullptr,
         [](const RemoteData& r) { EXPECT_EQ(r.Data[0].StageId, 1); }},
        {"stageName as a number", [](json& d) { d["data"][0]["stageName"] = 5; }, nullptr,
         [](const RemoteData& r) { EXPECT_EQ(r.Data[0].StageName, "5"); }},
        {"version as a fraction", [](json& d) { d["status"]["version"] = 1.1; }, nullptr,
         [](const RemoteData& r) { EXPECT_EQ(r.Status->Version, "1.1"); }},
        {"version as a boolean", [](json& d) { d["status"]["version"] = false; }, nullptr,
         [](const RemoteData& r) { EXPECT_EQ(r.Status->Version, "false"); }},
        {"trap_count as text", [](json& d) { d["status_android"]["trap_count"] = "3"; }, nullptr,
         [](const RemoteData& r) { EXPECT_EQ(r.StatusAndroid->TrapCount, 3); }},
        {"trap_time as text", [](json& d) { d["status"]["trap_time"] = "1.5"; }, nullptr,
         [](const RemoteData& r) { EXPECT_FLOAT_EQ(r.Status->TrapTime, 1.5f); }},
        {"trap_time as an integer", [](json& d) { d["status"]["trap_time"] = 2; }, nullptr},
        {"isReview as a fraction", [](json& d) { d["status_android"]["isReview"] = 0.5; }, nullptr,
         [](const RemoteData& r) { EXPECT_EQ(r.StatusAndroid->IsReview, 0) << "halves round to even"; }},
        {"trap_count beyond 32 bits", [](json& d) { d["status_android"]["trap_count"] = 5000000000LL; }, nullptr},
        {"a negative coordinate", [&](json& d) { section(d)["answer_x"] = -5; }, nullptr},
        {"null texts", [&](json& d) { section(d)["question"] = nullptr; }, nullptr},
        {"data_android null", [](json& d) { d["data_android"] = nullptr; }, nullptr},
        {"unknown keys",
         [&](json& d) {
             d["news"] = json::object({{"a", 1}});
             // Unknown keys are tried at the top level and inside a section, because each level is
             // mapped by its own record type.
             section(d)["memo"] = {1, 2};
         },
         nullptr},
        // Not convertible: the whole document is unreadable, and the error says where.
        {"answer_x as text", [&](json& d) { section(d)["answer_x"] = "abc"; }, "data[0].section[0].answer_x"},
        {"answer_x as an empty text", [&](json& d) { section(d)["answer_x"] = ""; }, "data[0].section[0].answer_x"},
        {"answer_x as a number with a unit", [&](json& d) { section(d)["answer_x"] = "150px"; },
         "data[0].section[0].answer_x"},
        {"answer_x as hexadecimal text", [&](json& d) { section(d)["answer_x"] = "0x10"; },
         "data[0].section[0].answer_x"},
        {"answer_x as text spelling NaN", [&](json& d) { section(d)["answer_x"] = "nan"; },
         "data[0].section[0].answer_x"},
        {"answer_x as text spelling infinity", [&](json& d) { section(d)["answer_x"] = "-inf"; },
         "data[0].section[0].answer_x"},
        {"answer_x as text beyond every range", [&](json& d) { section(d)["answer_x"] = "1e400"; },
         "data[0].section[0].answer_x"},
        {"answer_x beyond 32 bits", [&](json& d) { section(d)["answer_x"] = 2147483648LL; },
         "data[0].section[0].answer_x"},
        {"answer_x as a fraction beyond 32 bits", [&](json& d) { section(d)["answer_x"] = 3e9; },
         "data[0].section[0].answer_x"},
        {"answer_x as numeric text beyond 32 bits", [&](json& d) { section(d)["answer_x"] = "-2147483649"; },
         "data[0].section[0].answer_x"},
        {"answer_x null", [&](json& d) { section(d)["answer_x"] = nullptr; }, "data[0].section[0].answer_x"},
        {"answer_x as a list", [&](json& d) { section(d)["answer_x"] = {150}; }, "data[0].section[0].answer_x"},
        {"trap_time beyond a float", [](json& d) { d["status"]["trap_time"] = 1e300; }, "status.trap_time"},
        {"stageName as an object", [](json& d) { d["data"][0]["stageName"] = json::object(); }, "data[0].stageName"},
        {"version as a list", [](json& d) { d["status"]["version"] = json::array(); }, "status.version"},
        {"section as an object", [](json& d) { d["data"][0]["section"] = json::object(); }, "data[0].section"},
        {"section as a text", [](json& d) { d["data"][0]["section"] = "none"; }, "data[0].section"},
        {"stage list as an object", [](json& d) { d["data"] = json::object(); }, "data"},
        {"a stage that is null", [](json& d) { d["data"][0] = nullptr; }, "data[0]"},
        {"a stage that is a number", [](json& d) { d["data"][0] = 1; }, "data[0]"},
        {"status as a list", [](json& d) { d["status"] = json::array(); }, "status"},
        {"trap average as text", [](json& d) { d["trap"] = json::parse(R"([{"avarage": "x"}])"); }, "trap[0].avarage"},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case keeps a change from leaking into the cases after it.
        json document = SmallDocument();
        c.change(document);
        JsonReadError error;
        // The changed value is written out as text and parsed again, so the test covers the whole
        // way from bytes to records. A fraction stays a fraction on the way: 3e9 is dumped with a
        // decimal part and does not arrive as an integer.
        const auto data = JsonMapping<RemoteData>::Parse(document.dump(), error);
        if (c.failingPath == nullptr) {
            // Has to be an ASSERT, since the check below dereferences the optional. A failure here
            // ends the test, and the cases after it do not run.
            ASSERT_TRUE(data.has_value()) << error.Text();
            if (c.check) c.check(*data);
        } else {
            EXPECT_FALSE(data.has_value());
            // The path counts list elements from 0 and joins keys with dots, and it ends at the
            // value that did not fit: a null stage is reported as data[0], not as one of the keys
            // inside it.
            EXPECT_EQ(error.path, c.failingPath) << error.Text();
        }
    }
}

TEST(ContentMapping, TextThatIsNoObjectDocumentIsUnreadable) {
    // Covers two kinds of failure: text that is not JSON at all (empty, cut off, an HTML error
    // page) and valid JSON whose root is a list or a string where an object is needed.
    for (const char* text : {"", "{", "[]", "\"data\"", "<html><body><h1>404 Not Found</h1></body></html>"}) {
        SCOPED_TRACE(text);
        JsonReadError error;
        EXPECT_FALSE(JsonMapping<RemoteData>::Parse(text, error).has_value());
        // The path is not checked, since a failure at the root has no key to point to. The message
        // must still say something, because it is all a log reader gets.
        EXPECT_FALSE(error.message.empty());
    }
}

// Getting to the end of the loop is part of the test: a crash in the parser would take down the
// whole test process, and the trace names the text being read when an expectation fails.
TEST(ContentMapping, HostileTextsAreUnreadableDocumentsNeverACrash) {
    for (const enginetest::HostileJson& c : enginetest::HostileJsonTexts()) {
        SCOPED_TRACE(c.name);
        JsonReadError error;
        EXPECT_FALSE(JsonMapping<RemoteData>::Parse(c.text, error).has_value());
        EXPECT_FALSE(error.message.empty());
    }
}

// A document of many empty sections is a few bytes each in text and a kilobyte each as a record.
std::string EmptySections(std::size_t count) {
    // The last element is added separately so that the list has no trailing comma, which JSON does
    // not allow. The count must be at least 1: it is unsigned, and count - 1 would wrap around for
    // 0.
    return R"({"status": {}, "data": [{"stageId": 1, "section": [)" + enginetest::Repeat("{},", count - 1) + "{}]}]}";
}

// The limit depends on the ratio of records to text and not on the number of records alone. Each
// section here costs three bytes of text, "{},", which is about the worst ratio a document can
// have.
TEST(ContentMapping, RecordsStayInProportionToTheDocumentsBytes) {
    JsonReadError error;
    // A few thousand sections always fit, whatever their text.
    const auto small = JsonMapping<RemoteData>::Parse(EmptySections(3000), error);
    ASSERT_TRUE(small.has_value()) << error.Text();
    EXPECT_EQ(small->Data[0].Section.size(), 3000u);

    // 400,000 are 1.2 MB of text and would be 400 MB of sections.
    EXPECT_FALSE(JsonMapping<RemoteData>::Parse(EmptySections(400000), error).has_value());
    // The path names the list and no single element, as no section is wrong in itself. The fixed
    // message sets this refusal apart from a value of the wrong type.
    EXPECT_EQ(error.path, "data[0].section");
    EXPECT_EQ(error.message, "too many records for a document of this size");
}

TEST(ContentMapping, ADocumentThatWouldExhaustMemoryIsAFailedDownload) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
    // In this style the child process starts the test binary again and runs just this test, so it
    // does not inherit the state of threads that earlier tests may have left in a forked copy.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 8 MB of empty sections, read by the loader under a gigabyte of address space more than the process has.
    const std::string text = EmptySections((std::size_t{8} << 20) / 3);
    // The block runs in a child process, so the address space limit and the silenced log never
    // reach the other tests. The child reports through its exit code: 0 only if the load was
    // refused, the world is not marked done and the log calls the document unreadable. It leaves
    // with _Exit, which skips destructors and exit handlers while memory is still limited.
    EXPECT_EXIT(
        {
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            long pages = 0;
            if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
                // The first number in statm is the total address space of the process in pages.
                // With 4096-byte pages, 25600 of them are 100 MiB, and the limit becomes 1124 MiB.
                // If the number cannot be read, pages stays 0 and the limit is a plain gigabyte.
                if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
                std::fclose(statm);
            }
            limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (1ul << 30);
            setrlimit(RLIMIT_AS, &limit);
            engine::Log::SetEcho(false);
            contenttest::ContentWorld content;
            RemoteDataManager& manager = content.content.IdleLoader();
            const bool loaded = manager.SaveMsgData(text, "huge.json");
            std::_Exit(!loaded && !RemoteDataManager::IsDone(&content.world) &&
                               engine::Log::Contains("huge.json is unreadable")
                           ? 0
                           : 1);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}

// The fixture gives different values to fields that are easily mixed up, so a key mapped to a
// neighbouring field shows as a wrong value.
TEST(ContentMapping, EveryKeyLandsInItsField) {
    JsonReadError error;
    const auto data = JsonMapping<RemoteData>::Parse(ReadFixture("two_lists.json"), error);
    ASSERT_TRUE(data.has_value()) << error.Text();

    // The two stage lists differ in length, 1 against 2, which tells "data" and "data_android"
    // apart. The sizes are asserted because the lines below index into the lists.
    ASSERT_EQ(data->Data.size(), 1u);
    ASSERT_TRUE(data->Data_a.has_value());
    ASSERT_EQ(data->Data_a->size(), 2u);
    const StageData& stage = data->Data_a->at(0);
    EXPECT_EQ(stage.StageId, 1);
    EXPECT_EQ(stage.StageName, "雨の夜の密室");
    EXPECT_EQ(stage.Illust, "stage1.png");
    EXPECT_EQ(stage.Illust2, "stage1_b.png");
    ASSERT_EQ(stage.Section.size(), 2u);

    const Section& tap = stage.Section[0];
    EXPECT_EQ(tap.SectionID, 1);
    EXPECT_EQ(tap.Illust, "s1_1.png");
    EXPECT_EQ(tap.Question, "足跡はどこ？");
    EXPECT_EQ(tap.Hint, "床を見よう。");
    EXPECT_EQ(tap.Answer, "窓の下に泥の足跡。");
    EXPECT_EQ(tap.AnswerImage, "a1_1.png");
    EXPECT_EQ(tap.AnswerX, 150);
    EXPECT_EQ(tap.AnswerY, 700);
    EXPECT_EQ(tap.AnswerW, 180);
    EXPECT_EQ(tap.AnswerH, 140);
    EXPECT_EQ(tap.Correct, "");
    EXPECT_EQ(tap.TurnID, 0) << "a TurnID in the document is not the running number";

    const Section& words = stage.Section[1];
    EXPECT_EQ(words.Hint, "");
    EXPECT_EQ(words.Correct, "くろだ");
    EXPECT_EQ(words.W1, "く");
    EXPECT_EQ(words.W3, "だ");
    // W4 is empty while W3 and W14 are filled, so a mapping shifted by one key would be noticed.
    EXPECT_EQ(words.W4, "");
    EXPECT_EQ(words.W14, "ん");
    EXPECT_EQ(words.CorrectId, 3);
    EXPECT_EQ(words.CorrectNumber, 2);
    EXPECT_EQ(words.ItemZoom, 1);
    EXPECT_EQ(words.ItemImage1st, "knife.png");
    EXPECT_EQ(words.ItemImage5th, "rope.png");
    EXPECT_EQ(words.Section5_data, 7);
    EXPECT_EQ(data->Data_a->at(1).Section.at(0).AnswerX, -5);

    ASSERT_TRUE(data->Status.has_value());
    ASSERT_TRUE(data->StatusAndroid.has_value());
    // review_count is 5 in one status record and 8 in the other, so swapping the two records would
    // fail here.
    EXPECT_EQ(data->Status->ReviewCount, 5);
    EXPECT_EQ(data->Status->HintReview, 1);
    EXPECT_EQ(data->Status->ShareLink, "https://mystery-studio.example/store/standard");
    EXPECT_EQ(data->StatusAndroid->ReviewCount, 8);
    EXPECT_EQ(data->StatusAndroid->IsReview, 1);
    EXPECT_EQ(data->StatusAndroid->TrapCount, 5000000000LL);
    EXPECT_FLOAT_EQ(data->StatusAndroid->TrapTime, 1.5f);
    EXPECT_EQ(data->StatusAndroid->AdjustEventToken1st, "k3v9qa");
    EXPECT_EQ(data->StatusAndroid->AdmobRatio1, 40);
    EXPECT_EQ(data->StatusAndroid->TrapAdgRatio, 10);
    EXPECT_EQ(data->StatusAndroid->QuestionNum, 3);
    EXPECT_EQ(data->StatusAndroid->AdmobRatio2, 0);

    ASSERT_EQ(data->TrapAndroid.size(), 1u);
    EXPECT_DOUBLE_EQ(data->TrapAndroid[0].Avarage, 1.25);
    EXPECT_DOUBLE_EQ(data->TrapAndroid[0].Appear, 3.0);
}

// Gives each test its own world and an idle loader. The order of the members is the order in which
// they are built: reset needs the world, and manager is a reference obtained from reset, so
// neither may move up.
class LoadedContent : public ::testing::Test {
protected:
    engine::Engine world;
    contenttest::ContentReset reset{world};
    RemoteDataManager& manager = reset.IdleLoader();
};

TEST_F(LoadedContent, DataAndroidIsTheStageListWheneverItIsPresent) {
    struct Case {
        const char* name;
        // A discarded value can stand for a missing key because no parsed document contains one.
        // Null could not serve, as it is a case of its own.
        json dataAndroid; // discarded: the key is absent
        std::size_t expectedStages;
    };
    // Two stages against the single one in "data", so the number of stages served shows which list
    // was taken.
    const json twoStages = json::parse(R"([{"stageId": 1, "section": []}, {"stageId": 2, "section": []}])");
    const std::vector<Case> cases = {
        {"present, longer than data", twoStages, 2},
        {"present and empty", json::array(), 0},
        {"null", nullptr, 1},
        {"absent", json(json::value_t::discarded), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the first case would stay loaded, and SaveMsgData would refuse the
        // document of every later case.
        reset.Reset();
        json document = SmallDocument();
        if (!c.dataAndroid.is_discarded()) document["data_android"] = c.dataAndroid;
        ASSERT_TRUE(manager.SaveMsgData(document.dump(), "case"));
        // An empty data_android list still wins and gives 0 stages. Only null or a missing key
        // falls back to the one stage in "data".
        EXPECT_EQ(RemoteDataManager::GetData(&world).size(), c.expectedStages);
        EXPECT_EQ(RemoteDataManager::GetRemoteData(&world)->Data.size(), 1u)
            << "\"data\" stays readable for the hidden unlock";
    }
}

TEST_F(LoadedContent, StatusAndroidServesGetStatusWhileStatusKeepsItsOwnValues) {
    ASSERT_TRUE(manager.SaveMsgData(ReadFixture("two_lists.json"), "two_lists.json"));
    EXPECT_TRUE(RemoteDataManager::IsDone(&world));
    // 8 comes from status_android, while the 5 of "status" can be read only through the whole
    // record.
    EXPECT_EQ(RemoteDataManager::GetStatus(&world).ReviewCount, 8);
    EXPECT_EQ(RemoteDataManager::GetRemoteData(&world)->Status->ReviewCount, 5);
    ASSERT_EQ(RemoteDataManager::GetTrap(&world).size(), 1u);
    EXPECT_DOUBLE_EQ(RemoteDataManager::GetTrap(&world)[0].Avarage, 1.25);
    EXPECT_TRUE(engine::Log::Contains("S3 Download Success"));
    EXPECT_TRUE(engine::Log::Contains("### データ取得 成功"));
}

// A missing or null "status" keeps a document from counting as loaded, although the record type
// holds it as an optional. The third document fails earlier, in the mapping.
TEST_F(LoadedContent, DocumentsThatDoNotCountAsLoadedLeaveNothingBehind) {
    json noStatus = SmallDocument();
    noStatus.erase("status");
    json nullStatus = SmallDocument();
    nullStatus["status"] = nullptr;
    json textForNumber = SmallDocument();
    textForNumber["data"][0]["section"][0]["answer_x"] = "abc";

    // No reset is needed between these documents, because a refused one must leave the world as
    // empty as before. The checks in each round verify just that.
    for (const json& document : {noStatus, nullStatus, textForNumber}) {
        SCOPED_TRACE(document.dump());
        EXPECT_FALSE(manager.SaveMsgData(document.dump(), "case"));
        EXPECT_FALSE(RemoteDataManager::IsDone(&world));
        EXPECT_EQ(RemoteDataManager::GetRemoteData(&world), nullptr);
        EXPECT_TRUE(RemoteDataManager::GetData(&world).empty());
    }
    EXPECT_FALSE(engine::Log::Contains("S3 Download Success"));
    EXPECT_TRUE(engine::Log::Contains("data[0].section[0].answer_x")) << "the warning says where the document broke";
}

// A document without "status_android" still loads. The gap is logged, and the settings are served
// from a record of zeros, so callers need no check of their own.
TEST_F(LoadedContent, WithoutStatusAndroidEveryRemoteSettingReadsAsZero) {
    json document = SmallDocument();
    document.erase("status_android");
    ASSERT_TRUE(manager.SaveMsgData(document.dump(), "no_android.json"));
    EXPECT_EQ(RemoteDataManager::GetStatus(&world).TrapCount, 0);
    EXPECT_EQ(RemoteDataManager::GetStatus(&world).AdmobRatio1, 0);
    EXPECT_EQ(RemoteDataManager::GetRemoteData(&world)->Status->ReviewCount, 5);
    EXPECT_TRUE(engine::Log::Contains("no_android.json has no \"status_android\""));
}

TEST_F(LoadedContent, ALaterDocumentDoesNotReplaceTheLoadedOne) {
    ASSERT_TRUE(manager.SaveMsgData(SmallDocument().dump(), "first"));
    (*RemoteDataManager::NumberedStages(world))[0].Section[0].TurnID = 1;

    json second = SmallDocument();
    second["data"][0]["stageName"] = "別の事件";
    // The second document is valid. It is refused only because the world already has one.
    EXPECT_FALSE(manager.SaveMsgData(second.dump(), "second"));
    EXPECT_TRUE(RemoteDataManager::IsDone(&world));
    EXPECT_EQ(RemoteDataManager::GetData(&world)[0].StageName, "雨の夜の密室");
    // The number set through NumberedStages above works as a marker: a newly stored document would
    // have brought TurnID back to 0. It also shows that both accessors give the same records.
    EXPECT_EQ(RemoteDataManager::GetData(&world)[0].Section[0].TurnID, 1);
}

// The list, trap and status accessors can be used before anything is loaded and give empty or zero
// records. GetRemoteData is the exception: it returns null, so its callers must check.
TEST_F(LoadedContent, AccessorsBeforeLoadingGiveEmptyRecords) {
    EXPECT_FALSE(RemoteDataManager::IsDone(&world));
    EXPECT_FALSE(RemoteDataManager::IsSaveDone(&world));
    EXPECT_EQ(RemoteDataManager::GetRemoteData(&world), nullptr);
    EXPECT_TRUE(RemoteDataManager::GetData(&world).empty());
    EXPECT_TRUE(RemoteDataManager::GetTrap(&world).empty());
    EXPECT_EQ(RemoteDataManager::GetStatus(&world).InterstitialCount, 0);
}

} // namespace
