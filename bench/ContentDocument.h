// The content document the content benchmarks read: a big game written the way the authors write theirs.
#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "content/RemoteData.h"

namespace benchcontent {

// Builds the JSON text of a game with numbered stages and sections and checks that it reads back
// before handing it out. MakeDocument collects sections from GeneratedSection into a tree, dumps
// the tree to text and maps that text through the strict reader, throwing if the counts differ.
// Document keeps one full-size text for the whole process.
constexpr int STAGES = 1000;
constexpr int SECTIONS = 10;

// Values follow from the two numbers alone, so a document comes out the same each time. Stage 3,
// section 6 gets s3_6.png, answer_x 156, answer_y 694, correct_id 1 + 6 % 4 = 3, and a filled
// "correct" because 6 divides by 3.
inline nlohmann::json GeneratedSection(int stage, int section) {
    const std::string id = std::to_string(stage) + "_" + std::to_string(section);
    nlohmann::json s = {
        {"sectionId", section},
        {"sectionName", "第" + std::to_string(section) + "問"},
        {"illust", "s" + id + ".png"},
        {"question", "雨の夜、資産家が書斎で亡くなっていた。扉には内側から鍵がかかっていたが、だれかが出入りした跡があ"
                     "る。それはどこ？"},
        {"question_image", "q" + id + ".png"},
        {"hint", "外は一晩中、雨が降っていた。床をよく見てみよう。"},
        {"answer", "窓の下のカーペットに、まだ乾いていない泥の足跡が残っている。犯人は雨の中を窓から出入りし、密室に見"
                   "せかけたのだ。"},
        {"answer_image", "a" + id + ".png"},
        {"bad", ""},
        {"bad_image", ""},
        {"answer_x", 150 + section},
        {"answer_y", 700 - section},
        {"answer_w", 180},
        {"answer_h", 140},
        {"result_text", ""},
        {"result_image", ""},
        {"correct_id", 1 + section % 4},
        {"correct", section % 3 == 0 ? "くろだ" : ""},
        {"correct_img_num", 1 + section % 2},
        {"item_zoom", 0},
        {"evidence", ""},
        {"section5_data", 0},
    };
    // w11 to w14 are present but empty, so the set of keys stays the same in each section.
    for (int w = 1; w <= 14; ++w)
        s["w" + std::to_string(w)] = w <= 10 ? "く" : "";
    for (int i = 1; i <= 5; ++i)
        s["item_img" + std::to_string(i)] = i <= 2 ? "item" + std::to_string(i) + ".png" : "";
    return s;
}

/// The document of a game of `stageCount` stages, `sectionCount` sections each (10 unless given), every key
/// present.
inline std::string MakeDocument(int stageCount, int sectionCount = SECTIONS) {
    {
        nlohmann::json stages = nlohmann::json::array();
        for (int stage = 1; stage <= stageCount; ++stage) {
            nlohmann::json sections = nlohmann::json::array();
            for (int section = 1; section <= sectionCount; ++section)
                sections.push_back(GeneratedSection(stage, section));
            stages.push_back({{"stageId", stage},
                              {"stageName", "事件ファイル" + std::to_string(stage)},
                              {"illust", "stage" + std::to_string(stage) + ".png"},
                              {"illust2", ""},
                              {"section", std::move(sections)}});
        }
        const nlohmann::json status = {{"isReview", 0},    {"share_link", "https://mystery-studio.example/store"},
                                       {"trap_on", 1},     {"trap_count", 3},
                                       {"trap_time", 1.5}, {"admob_ratio", 40}};
        const nlohmann::json document = {
            {"data", stages}, {"status", status}, {"status_android", status}, {"trap", nlohmann::json::array()}};
        std::string dumped = document.dump(2);
        JsonReadError error;
        const auto parsed = JsonMapping<RemoteData>::Parse(dumped, error);
        // The null test comes first because the others dereference the result. Only the last
        // stage's sections are counted, and back() needs stageCount to be at least 1.
        if (!parsed || parsed->Data.size() != static_cast<std::size_t>(stageCount) ||
            parsed->Data.back().Section.size() != static_cast<std::size_t>(sectionCount)) {
            throw std::logic_error("generated document does not read: " + error.Text());
        }
        return dumped;
    }
}

/// The document of a 1,000-stage game, made once.
inline const std::string& Document() {
    // Built by the first call, which pays for generating and checking, so make that call outside a
    // timed loop. The reference stays valid until the program exits.
    static const std::string text = MakeDocument(STAGES);
    return text;
}

} // namespace benchcontent
