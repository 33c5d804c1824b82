#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/JsonMapping.h"

/// One line of a stage's optional "results": the score screen's line for a quiz stage's misses, or the outcome
/// of a multi-question diagnosis by its score. "image" (a picture under "illust/result/") is ours: the
/// diagnosis result screen shows it.
struct QuizResult {
    std::int32_t ID = 0;
    std::string Text;
    /// The least count (misses, or points) the line is for.
    std::int32_t Threshold = 0;
    std::string Image;

    /// The line with the highest threshold not above `count`; of equal thresholds the first listed. Null when
    /// every threshold is above it (or there are none).
    [[nodiscard]] static const QuizResult* Pick(const std::vector<QuizResult>& results, int count);
};

template <> const JsonMapping<QuizResult>& JsonMapping<QuizResult>::Of();
