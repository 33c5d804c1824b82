#pragma once

#include <cstdint>
#include <string>

#include "content/JsonMapping.h"

/// The remote status record of the content document: feature and review-mode switches, the store link,
/// ad cadences and slot weights, attribution milestones and the questionnaire size. Read-only after parsing.
struct Status {
    /// 1: hints unlock at once, without a route.
    std::int32_t IsReview = 0;
    std::int32_t ReviewMode = 0;
    std::string Version;
    /// Store page opened by the review buttons and attached to shared messages.
    std::string ShareLink;
    std::string ShareMsg;
    /// Upper limit on the questions of a multi-question diagnosis stage.
    std::int32_t StageCount = 0;
    /// 1: after three hints the next one is unlocked by a store review instead of a video.
    std::int32_t HintReview = 0;
    std::int64_t TrapOn = 0;
    /// Result screens between two trap ads.
    std::int64_t TrapCount = 0;
    /// Seconds between a result screen and its trap ad.
    float TrapTime = 0;
    /// Counted screen events between two interstitials.
    std::int64_t InterstitialCount = 0;
    std::int64_t RewardCount = 0;
    /// Question showings after which a play screen asks for a review.
    std::int64_t ReviewCount = 0;
    /// Section TurnID whose completion sends the install-tracking milestone.
    std::int64_t TenjinStageId = 0;
    std::int64_t AdjustStageId1st = 0;
    std::string AdjustEventToken1st;
    std::string AdjustEventString1st;
    std::int64_t AdjustStageId2nd = 0;
    std::string AdjustEventToken2nd;
    std::string AdjustEventString2nd;
    std::int64_t CpeStageId = 0;
    std::int64_t CpeSectionId = 0;
    /// Questionnaire answers between two trap ads.
    std::int64_t QaTrapCount = 0;
    /// Questions per questionnaire opening; above 0 the questionnaire is a hint route.
    std::int64_t QuestionNum = 0;
    std::int64_t RectangleOn = 0;
    // Weights in percent of the rectangle slot draw, ordinary then trap.
    std::int64_t AdmobRatio1 = 0;
    std::int64_t AdmobRatio2 = 0;
    std::int64_t AdmobRatio3 = 0;
    std::int64_t AdmobRatio4 = 0;
    std::int64_t AdmobRatio5 = 0;
    std::int64_t AdgRatio = 0;
    std::int64_t FiveRatio = 0;
    std::int64_t TrapAdmobRatio1 = 0;
    std::int64_t TrapAdmobRatio2 = 0;
    std::int64_t TrapAdmobRatio3 = 0;
    std::int64_t TrapAdmobRatio4 = 0;
    std::int64_t TrapAdmobRatio5 = 0;
    std::int64_t TrapFiveRatio = 0;
    std::int64_t TrapAdgRatio = 0;
};

template <> const JsonMapping<Status>& JsonMapping<Status>::Of();
