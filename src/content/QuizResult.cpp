/*
 * Maps a result line's JSON keys and picks the line that a count has reached.
 */
#include "content/QuizResult.h"

template <> const JsonMapping<QuizResult>& JsonMapping<QuizResult>::Of() {
    static const JsonMapping mapping{
        {"id", &QuizResult::ID},
        {"text", &QuizResult::Text},
        {"threshold", &QuizResult::Threshold},
        {"image", &QuizResult::Image},
    };
    return mapping;
}

const QuizResult* QuizResult::Pick(const std::vector<QuizResult>& results, int count) {
    const QuizResult* best = nullptr;
    for (const QuizResult& result : results) {
        // The strict > keeps the first of equals: thresholds 0, 3, 3, 5 with count 4 give the
        // first 3.
        if (result.Threshold <= count && (!best || result.Threshold > best->Threshold)) best = &result;
    }
    return best;
}
