#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/JsonMapping.h"
#include "content/SectionChoice.h"
#include "content/ShindanAnswer.h"

/// A spot a careful player might tap that is not the answer, with why it tempts; in illustration pixels
/// (origin top-left, y down). Only the author tools read it.
struct Decoy {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string why;
};

/// One question of a stage: the illustration, question, hint, answer rectangle, answer words and pictures.
/// Picture fields are file names ("s1_1.png"); the screens drop ".png" and load them from a folder of their own.
/// The answer rectangle is in illustration pixels, origin top-left, y down: (AnswerX, AnswerY) is its centre
/// and AnswerW x AnswerH its full size.
struct Section {
    /// 1-based position of the section over all stages; numbered at start-up, never read from the document.
    std::int32_t TurnID = 0;

    std::string Illust;
    std::int32_t SectionID = 0;
    std::string SectionName;
    std::string Question;
    std::string QuestionImage;
    /// Hint text, or the name of a hint picture.
    std::string Hint;
    /// Explanation shown with the answer.
    std::string Answer;
    std::string AnswerImage;
    std::string BadAnswer;
    std::string BadAnswerImage;
    std::int32_t AnswerX = 0;
    std::int32_t AnswerY = 0;
    std::int32_t AnswerW = 0;
    std::int32_t AnswerH = 0;
    std::string ResultText;
    std::string ResultImage;
    /// Correct choice (1 to 4) of a quiz section.
    std::int32_t CorrectId = 0;
    /// Word-entry answer; empty for a section answered by tapping.
    std::string Correct;
    /// Number of the correct item of an item section.
    std::int32_t CorrectNumber = 0;
    std::string W1;
    std::string W2;
    std::string W3;
    std::string W4;
    std::string W5;
    std::string W6;
    std::string W7;
    std::string W8;
    std::string W9;
    std::string W10;
    std::string W11;
    std::string W12;
    std::string W13;
    std::string W14;
    std::int32_t ItemZoom = 0;
    std::string ItemImage1st;
    std::string ItemImage2nd;
    std::string ItemImage3rd;
    std::string ItemImage4th;
    std::string ItemImage5th;
    std::string Evidence;
    std::int32_t Section5_data = 0;
    /// Optional: the quiz buttons' labels, or a multi-question diagnosis's answers with their points.
    std::vector<SectionChoice> Choices;
    /// Optional: the answers of a single-question diagnosis with their results.
    std::vector<ShindanAnswer> Answers;

    /// The entry of Choices (or Answers) for button `id`, 1 to 4; null when the document gives none.
    [[nodiscard]] const SectionChoice* ChoiceFor(int id) const;
    [[nodiscard]] const ShindanAnswer* AnswerFor(int id) const;
    /// "decoys": tempting spots outside the answer rectangle; none in most documents.
    std::vector<Decoy> Decoys;
};

template <> const JsonMapping<Decoy>& JsonMapping<Decoy>::Of();
template <> const JsonMapping<Section>& JsonMapping<Section>::Of();
