/*
 * Ties the JSON keys of one diagnosis answer to its fields through a mapping built on first use.
 */
#include "content/ShindanAnswer.h"

template <> const JsonMapping<ShindanAnswer>& JsonMapping<ShindanAnswer>::Of() {
    static const JsonMapping mapping{
        {"answerId", &ShindanAnswer::AnswerID},
        {"answer", &ShindanAnswer::Answer},
        {"result", &ShindanAnswer::Result},
        {"answerImage", &ShindanAnswer::AnswerIllust},
    };
    return mapping;
}
