/*
 * Gives the layout system the spellings of the eases and loop types by specializing EnumNames for
 * each enumeration, as lists of name and value pairs.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

// Layout names of the eases and loop types, for components whose settings choose them.

template <> struct engine::EnumNames<engine::Ease> {
    static std::vector<std::pair<std::string, engine::Ease>> Get() {
        using E = engine::Ease;
        return {{"Linear", E::Linear},           {"InSine", E::InSine},
                {"OutSine", E::OutSine},         {"InOutSine", E::InOutSine},
                {"InQuad", E::InQuad},           {"OutQuad", E::OutQuad},
                {"InOutQuad", E::InOutQuad},     {"InCubic", E::InCubic},
                {"OutCubic", E::OutCubic},       {"InOutCubic", E::InOutCubic},
                {"InBack", E::InBack},           {"OutBack", E::OutBack},
                {"InOutBack", E::InOutBack},     {"InElastic", E::InElastic},
                {"OutElastic", E::OutElastic},   {"InOutElastic", E::InOutElastic},
                {"InBounce", E::InBounce},       {"OutBounce", E::OutBounce},
                {"InOutBounce", E::InOutBounce}, {"Flash", E::Flash},
                {"InFlash", E::InFlash},         {"OutFlash", E::OutFlash},
                {"InOutFlash", E::InOutFlash}};
    }
};

// A loop type missing from this list has no layout spelling, so a new enumerator needs a row here
// as well. The specialization must be visible before EnumNames<LoopType> is first used, so code
// that registers a LoopType field has to include this header first.
template <> struct engine::EnumNames<engine::LoopType> {
    // Builds a new vector on each call, so the caller owns the result and may keep or change it.
    static std::vector<std::pair<std::string, engine::LoopType>> Get() {
        return {{"Restart", engine::LoopType::Restart}, {"Yoyo", engine::LoopType::Yoyo}};
    }
};
