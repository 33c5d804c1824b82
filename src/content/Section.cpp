/*
 * Fills a stage's questions from JSON and finds the entry that belongs to a button. The Section
 * table also takes in the nested lists "choices", "answers" and "decoys"; the table for Decoy
 * stands at the end. ChoiceFor and AnswerFor go by the ID stored in an entry, not by its place in
 * the list.
 */
#include "content/Section.h"

// "TurnID" is deliberately absent: a document that carries it cannot change the running numbers.
template <> const JsonMapping<Section>& JsonMapping<Section>::Of() {
    // Some keys differ from their fields: "bad" fills BadAnswer and "correct_img_num" fills
    // CorrectNumber, while "correct_id" and "correct" are separate values.
    static const JsonMapping mapping{
        {"illust", &Section::Illust},
        {"sectionId", &Section::SectionID},
        {"sectionName", &Section::SectionName},
        {"question", &Section::Question},
        {"question_image", &Section::QuestionImage},
        {"hint", &Section::Hint},
        {"answer", &Section::Answer},
        {"answer_image", &Section::AnswerImage},
        {"bad", &Section::BadAnswer},
        {"bad_image", &Section::BadAnswerImage},
        {"answer_x", &Section::AnswerX},
        {"answer_y", &Section::AnswerY},
        {"answer_w", &Section::AnswerW},
        {"answer_h", &Section::AnswerH},
        {"result_text", &Section::ResultText},
        {"result_image", &Section::ResultImage},
        {"correct_id", &Section::CorrectId},
        {"correct", &Section::Correct},
        {"correct_img_num", &Section::CorrectNumber},
        {"w1", &Section::W1},
        {"w2", &Section::W2},
        {"w3", &Section::W3},
        {"w4", &Section::W4},
        {"w5", &Section::W5},
        {"w6", &Section::W6},
        {"w7", &Section::W7},
        {"w8", &Section::W8},
        {"w9", &Section::W9},
        {"w10", &Section::W10},
        {"w11", &Section::W11},
        {"w12", &Section::W12},
        {"w13", &Section::W13},
        {"w14", &Section::W14},
        {"item_zoom", &Section::ItemZoom},
        {"item_img1", &Section::ItemImage1st},
        {"item_img2", &Section::ItemImage2nd},
        {"item_img3", &Section::ItemImage3rd},
        {"item_img4", &Section::ItemImage4th},
        {"item_img5", &Section::ItemImage5th},
        {"evidence", &Section::Evidence},
        {"section5_data", &Section::Section5_data},
        {"choices", &Section::Choices},
        {"answers", &Section::Answers},
        {"decoys", &Section::Decoys},
    };
    return mapping;
}

// With IDs 3, 1, 1 in the list, id 1 gives the second entry: order is free and the first match
// wins. The pointer leads into Choices and is lost when that vector changes.
const SectionChoice* Section::ChoiceFor(int id) const {
    for (const SectionChoice& choice : Choices) {
        if (choice.ChoiceID == id) return &choice;
    }
    return nullptr;
}

// Searches Answers alone, so a section that has only choices gives null here.
const ShindanAnswer* Section::AnswerFor(int id) const {
    for (const ShindanAnswer& answer : Answers) {
        if (answer.AnswerID == id) return &answer;
    }
    return nullptr;
}

template <> const JsonMapping<Decoy>& JsonMapping<Decoy>::Of() {
    static const JsonMapping mapping{{"x", &Decoy::x}, {"y", &Decoy::y}, {"why", &Decoy::why}};
    return mapping;
}
