/*
 * Ties a stage's JSON keys to its fields; the single mapping is built on the first call and shared
 * afterwards.
 */
#include "content/StageData.h"

template <> const JsonMapping<StageData>& JsonMapping<StageData>::Of() {
    static const JsonMapping mapping{
        {"stageId", &StageData::StageId}, {"stageName", &StageData::StageName}, {"section", &StageData::Section},
        {"illust", &StageData::Illust},   {"illust2", &StageData::Illust2},     {"results", &StageData::Results},
    };
    return mapping;
}
