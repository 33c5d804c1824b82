#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/JsonMapping.h"
#include "content/QuizResult.h"
#include "content/Section.h"

/// One stage ("case") of the content document with its sections in play order.
struct StageData {
    /// Stage number counted from 1, in list order; its save record lives under StageId - 1.
    std::int32_t StageId = 0;
    std::string StageName;
    std::vector<::Section> Section;
    /// Picture on the stage lists.
    std::string Illust;
    /// Second stage picture, shown by the play screen in place of the section picture in one mode.
    std::string Illust2;
    /// Optional: the score screen's lines for a quiz stage, or the outcomes of a multi-question diagnosis.
    std::vector<QuizResult> Results;
};

template <> const JsonMapping<StageData>& JsonMapping<StageData>::Of();
