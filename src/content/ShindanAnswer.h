#pragma once

#include <cstdint>
#include <string>

#include "content/JsonMapping.h"

/// One answer of a single-question diagnosis (a section's optional "answers"): the label of its button, the
/// result text the result screen shows and the picture, under "illust/result/", of the confirm panel and the
/// result screen.
struct ShindanAnswer {
    /// The button it labels, 1 to 4 (A to D).
    std::int32_t AnswerID = 0;
    std::string Answer;
    std::string Result;
    std::string AnswerIllust;
};

template <> const JsonMapping<ShindanAnswer>& JsonMapping<ShindanAnswer>::Of();
