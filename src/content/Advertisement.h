#pragma once

#include <string>

#include "content/JsonMapping.h"

/// One platform's advertising identifiers (ad units of the mediation and rectangle SDKs, the house-ad id).
struct Advertisement {
    std::string MAX_REWARD;
    std::string MAX_INTERSTIAL;
    std::string MAX_BANNER;
    std::string ADMOB_APPID;
    std::string ADMOB_RECTANGLE;
    std::string ADMOB_RECTANGLE_2;
    std::string ADMOB_RECTANGLE_3;
    std::string ADMOB_RECTANGLE_4;
    std::string ADMOB_RECTANGLE_5;
    std::string ADGENE_RECTANGLE;
    /// Registration id of the house ad.
    std::string HOUSE;
    std::string GA_GAME_KEY;
    std::string GA_SECRET_KEY;
};

template <> const JsonMapping<Advertisement>& JsonMapping<Advertisement>::Of();
