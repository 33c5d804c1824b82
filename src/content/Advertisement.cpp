/*
 * Ties the advertising keys of the settings document to the members of Advertisement for the
 * generic JSON reader.
 */
#include "content/Advertisement.h"

template <> const JsonMapping<Advertisement>& JsonMapping<Advertisement>::Of() {
    // Built on the first call and shared after that; it is returned by reference because a mapping
    // cannot be copied. Keys match exactly, so a misspelt one here leaves its member empty without
    // an error.
    static const JsonMapping mapping{
        {"MAX_REWARD", &Advertisement::MAX_REWARD},
        {"MAX_INTERSTIAL", &Advertisement::MAX_INTERSTIAL},
        {"MAX_BANNER", &Advertisement::MAX_BANNER},
        {"ADMOB_APPID", &Advertisement::ADMOB_APPID},
        {"ADMOB_RECTANGLE", &Advertisement::ADMOB_RECTANGLE},
        {"ADMOB_RECTANGLE_2", &Advertisement::ADMOB_RECTANGLE_2},
        {"ADMOB_RECTANGLE_3", &Advertisement::ADMOB_RECTANGLE_3},
        {"ADMOB_RECTANGLE_4", &Advertisement::ADMOB_RECTANGLE_4},
        {"ADMOB_RECTANGLE_5", &Advertisement::ADMOB_RECTANGLE_5},
        {"ADGENE_RECTANGLE", &Advertisement::ADGENE_RECTANGLE},
        {"HOUSE", &Advertisement::HOUSE},
        {"GA_GAME_KEY", &Advertisement::GA_GAME_KEY},
        {"GA_SECRET_KEY", &Advertisement::GA_SECRET_KEY},
    };
    return mapping;
}
