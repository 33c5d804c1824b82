#pragma once

#include <cstdint>
#include <string>

#include "content/JsonMapping.h"

/// One entry of a section's optional "choices". A quiz section labels its four buttons with it (the
/// QuizChoice keys "choice_id" and "choice_name"); a section of a multi-question diagnosis labels its answers
/// and gives each its points (the ShindanSummaryAnswer keys "choice_id", "choice" and "score"). A document
/// writes the keys of the form it is for; the others stay empty.
struct SectionChoice {
    /// The button it labels, 1 to 4 (A to D).
    std::int32_t ChoiceID = 0;
    /// A quiz button's label.
    std::string ChoiceName;
    /// A diagnosis answer's label.
    std::string Choice;
    /// What a diagnosis answer adds to the score.
    std::int32_t Score = 0;
};

template <> const JsonMapping<SectionChoice>& JsonMapping<SectionChoice>::Of();
