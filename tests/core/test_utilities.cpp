#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/TempDir.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "util/ExUtils.h"
#include "util/Utilities.h"

using Json = Utilities::JsonValue;

namespace {

struct JsonCase {
    const char* name;
    Json value;
    std::string plain;
    std::string embedded; // addQuoteEscapes
};

} // namespace

TEST(Utilities, ConvertToJsonStringWritesCompactTextInInsertionOrder) {
    Json ordered = Json::object();
    ordered["zeta"] = 1;
    ordered["alpha"] = Json::array({true, false});
    ordered["mid"] = Json::object({{"k", "v"}});
    const std::vector<JsonCase> cases = {
        {"empty map", Json::object(), "{}", "{}"},
        {"empty list", Json::array(), "[]", "[]"},
        {"insertion order, nesting", ordered, R"({"zeta":1,"alpha":[true,false],"mid":{"k":"v"}})",
         R"({\"zeta\":1,\"alpha\":[true,false],\"mid\":{\"k\":\"v\"}})"},
        {"integers", Json::array({0, -7, 2147483647, -2147483648LL}), "[0,-7,2147483647,-2147483648]",
         "[0,-7,2147483647,-2147483648]"},
        {"hint markers stay as they are", Json("1,0,0,0,0,0,0,0,0,0"), R"("1,0,0,0,0,0,0,0,0,0")",
         R"(\"1,0,0,0,0,0,0,0,0,0\")"},
        {"Japanese passes through", Json("事件ファイル"), "\"事件ファイル\"", "\\\"事件ファイル\\\""},
        {"quote and backslash escaped", Json("say \"hi\" \\ bye"), R"("say \"hi\" \\ bye")",
         R"(\"say \\\"hi\\\" \\\\ bye\")"},
        {"control characters escaped", Json(std::string("a\nb\tc\x01", 6)), R"("a\nb\tc\u0001")",
         R"(\"a\\nb\\tc\\u0001\")"},
        {"keys are escaped too", Json::object({{"a\"b", 1}}), R"({"a\"b":1})", R"({\"a\\\"b\":1})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utilities::ConvertToJsonString(c.value), c.plain) << c.name;
        EXPECT_EQ(Utilities::ConvertToJsonString(c.value, true), c.embedded) << c.name;
    }
}

TEST(Utilities, ConvertToJsonStringWritesADeepTreeWithoutADeepStack) {
    // Deep enough that one call frame a level would overflow the stack of the main thread.
    constexpr std::size_t DEPTH = 200000;
    Json deep = Json::array();
    for (std::size_t i = 1; i < DEPTH; ++i) {
        Json outer = Json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    deep = Json::object({{"a", std::move(deep)}});
    const std::string text = Utilities::ConvertToJsonString(deep);
    EXPECT_EQ(text, "{\"a\":" + std::string(DEPTH, '[') + std::string(DEPTH, ']') + "}");
}

TEST(Utilities, ConvertToJsonStringRoundTripsEveryByteOfAString) {
    std::string every;
    for (int c = 1; c < 256; ++c)
        every += static_cast<char>(c);
    // Keep it valid UTF-8 for the reader: bytes below 0x80 plus a Japanese text.
    std::string ascii = every.substr(0, 127) + "謎解き";
    Json record = Json::object({{"text", ascii}, {"list", Json::array({ascii, 3})}});

    const std::string text = Utilities::ConvertToJsonString(record);
    EXPECT_EQ(Json::parse(text), record);
    // The embedded form is a valid JSON string body whose content is the plain text.
    EXPECT_EQ(Json::parse("\"" + Utilities::ConvertToJsonString(record, true) + "\"").get<std::string>(), text);
    // Same bytes as the JSON library's own compact writer.
    EXPECT_EQ(text, record.dump());
}

TEST(Utilities, ParseCSVFileSplitsAtLineFeedsAndDelimitersOnly) {
    using Rows = std::vector<std::vector<std::string>>;
    const struct {
        const char* text;
        char delimiter;
        Rows rows;
    } cases[] = {
        {"a,b\nc", ',', {{"a", "b"}, {"c"}}},
        {"a,b\n", ',', {{"a", "b"}, {""}}},
        {"a;\"b;c\"\r\nd", ';', {{"a", "\"b", "c\"\r"}, {"d"}}},
        {"", ',', {{""}}},
        {",,", ',', {{"", "", ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utilities::ParseCSVFile(c.text, c.delimiter), c.rows) << c.text;
}

TEST(Utilities, CalculateMD5HashMatchesTheReferenceDigests) {
    const struct {
        std::string input;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        // 80 bytes: two blocks, and the length lands in the second.
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utilities::CalculateMD5Hash(c.input), c.digest) << c.input;
}

TEST(Utilities, CalculateMD5HashCountsOneQuestionMarkPerCharacterOutsideAscii) {
    const struct {
        const char* name;
        std::string input;
        std::string ascii; // what is hashed
    } cases[] = {
        {"three-byte kana", "あ", "?"},
        {"Japanese between ASCII", "a事件b", "a??b"},
        {"two-byte letter", "caf\xc3\xa9", "caf?"},
        {"four-byte emoji", "\xf0\x9f\x94\x8e!", "?!"},
        {"a stray continuation byte", "x\x80y", "x?y"},
        {"a cut-off character", "z\xe3\x81", "z??"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utilities::CalculateMD5Hash(c.input), Utilities::CalculateMD5Hash(c.ascii)) << c.name;
        EXPECT_EQ(Utilities::CalculateMD5Hash(c.input).size(), 32u) << c.name;
    }
}

TEST(Utilities, ArithmeticHelpers) {
    const struct { int a, b, gcd; } gcds[] = {{12, 18, 6}, {0, 5, 1}, {7, 7, 7}, {1, 9, 1}, {-4, 8, 1}, {17, 34, 17}};
    for (const auto& c : gcds)
        EXPECT_EQ(Utilities::GCD(c.a, c.b), c.gcd) << c.a << "," << c.b;

    engine::Vec2 r = Utilities::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-5);
    EXPECT_NEAR(r.y, 1, 1e-5);
    EXPECT_FLOAT_EQ(Utilities::EaseIn(0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Utilities::EaseOut(0.5f), 0.875f);
    EXPECT_EQ(Utilities::CharToLower('Q'), 'q');
    EXPECT_EQ(Utilities::CharToLower('['), '[');
    EXPECT_EQ(Utilities::CharToLower('q'), 'q');
    EXPECT_GT(Utilities::SystemTimeInMilliseconds(), 1.6e12); // after 2020
}

TEST(Utilities, ListHelpers) {
    const struct {
        std::vector<int> a, b;
        bool same;
    } cases[] = {{{1, 2, 2}, {2, 1, 2}, true}, {{1, 1}, {1, 2}, false}, {{1}, {1, 1}, false}, {{}, {}, true}};
    for (auto c : cases) {
        EXPECT_EQ(Utilities::CompareLists(c.a, c.b), c.same);
        if (c.same) {
            EXPECT_TRUE(c.a.empty());
            EXPECT_TRUE(c.b.empty());
        }
    }
    std::vector<int> numbers{1, 2, 3, 4, 5, 6};
    Utilities::Filter(numbers, [](int n) { return n % 2 == 0; });
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(Utilities::Map(numbers, [](int n) { return std::to_string(n * 10); }),
              (std::vector<std::string>{"10", "30", "50"}));
}

TEST(Utilities, FileSearchesWalkTheTreeInTheirOrder) {
    enginetest::TempDir dir;
    dir.Write("top.png", "x");
    dir.Write("notes.txt", "x");
    dir.Write("b/deep/s1.png", "x");
    dir.Write("a/s1.jpg", "x");
    dir.Write("a/s2.png", "x");

    std::vector<std::string> found;
    for (const auto& p : Utilities::GetFilesRecursively(dir.Path(), "*.png")) {
        found.push_back(std::filesystem::relative(p, dir.Path()).generic_string());
    }
    // Breadth-first: the top folder, then a and b, then b/deep.
    EXPECT_EQ(found, (std::vector<std::string>{"top.png", "a/s2.png", "b/deep/s1.png"}));
    EXPECT_TRUE(Utilities::GetFilesRecursively(dir / "top.png", "*").empty());

    // Depth-first: a/s1.jpg is reached before b/deep/s1.png.
    auto s1 = Utilities::FindFile("s1", dir.Path());
    ASSERT_TRUE(s1);
    EXPECT_EQ(std::filesystem::relative(*s1, dir.Path()).generic_string(), "a/s1.jpg");
    EXPECT_FALSE(Utilities::FindFile("S1", dir.Path()));
    EXPECT_FALSE(Utilities::FindFile("s1", dir / "missing"));
}

TEST(Utilities, CreateTextureFillsEveryPixel) {
    auto picture = Utilities::CreateTexture(3, 2, engine::Color::FromBytes(10, 20, 30, 40));
    ASSERT_EQ(picture->Width(), 3);
    ASSERT_EQ(picture->Height(), 2);
    SDL_Surface* s = picture->Surface();
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            Uint32 pixel = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
            EXPECT_EQ(std::vector<int>({r, g, b, a}), std::vector<int>({10, 20, 30, 40}));
        }
    }
}

TEST(Utilities, NodeHelpers) {
    engine::Node root("Root");
    root.MakeWorldRoot();
    engine::Node* parent = root.CreateChild("Parent");
    parent->CreateChild("A");
    parent->CreateChild("B");
    Utilities::DestroyAllChildren(parent);
    root.FlushDestroyed();
    EXPECT_EQ(parent->ChildCount(), 0u);

    engine::Node* hidden = root.CreateChild("Hidden");
    hidden->SetActive(false);
    ExUtils::KillGo(hidden); // inactive: left alone
    engine::Node* shown = root.CreateChild("Shown");
    ExUtils::KillGo(shown);
    EXPECT_FALSE(shown->ActiveSelf());
    root.FlushDestroyed();
    EXPECT_NE(root.Find("Hidden"), nullptr);
    EXPECT_EQ(root.Find("Shown"), nullptr);

    engine::Node* moved = root.CreateChild("Moved");
    moved->SetWorldPosition({120, -30});
    ExUtils::FlipPosition(moved, true);
    EXPECT_NEAR(moved->WorldPosition().x, -120, 1e-4);
    EXPECT_NEAR(moved->WorldPosition().y, -30, 1e-4);
}

TEST(Utilities, PointerHelpersFollowTheFirstTouchThroughItsPhases) {
    engine::Input input;
    EXPECT_TRUE(Utilities::MouseNone(input));
    EXPECT_EQ(Utilities::MousePosition(input), engine::Vec2{});

    const struct {
        const char* frame;
        bool inject;
        engine::TouchPhase phase;
        bool down, up, none;
    } frames[] = {
        {"press", true, engine::TouchPhase::Began, true, false, false},
        {"hold", false, engine::TouchPhase::Began, false, false, false},
        {"release", true, engine::TouchPhase::Ended, false, true, false},
        {"after", false, engine::TouchPhase::Ended, false, false, true},
    };
    for (const auto& f : frames) {
        if (f.inject) input.InjectPointer(f.phase, {100, 200});
        input.BeginFrame();
        EXPECT_EQ(Utilities::MouseDown(input), f.down) << f.frame;
        EXPECT_EQ(Utilities::MouseUp(input), f.up) << f.frame;
        EXPECT_EQ(Utilities::MouseNone(input), f.none) << f.frame;
        if (!f.none) {
            EXPECT_EQ(Utilities::MousePosition(input), input.GetTouch(0).position) << f.frame;
        }
    }
    EXPECT_FLOAT_EQ(Utilities::XScale(input), input.ScreenSize().x / 1080.0f);
    EXPECT_FLOAT_EQ(Utilities::YScale(input), input.ScreenSize().y / 1920.0f);
}

TEST(Utilities, CanvasAndAlphaHelpers) {
    engine::Node root("Root");
    auto* canvas = root.AddComponent<engine::Canvas>();
    engine::Node* leaf = root.CreateChild("Panel")->CreateChild("Leaf");
    EXPECT_EQ(Utilities::GetCanvas(leaf), canvas);
    EXPECT_EQ(Utilities::GetCanvas(&root), canvas);
    engine::Node detached("Detached");
    EXPECT_EQ(Utilities::GetCanvas(&detached), nullptr);

    auto* image = leaf->AddComponent<engine::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    Utilities::SetAlpha(image, 0.25f);
    EXPECT_EQ(image->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
}
