/*
 * Builds a picture's asset path by cutting ".png" wherever it occurs in the name, not only at its
 * end.
 */
#include "content/PictureName.h"

std::string PicturePath(std::string_view folder, std::string_view name) {
    if (name.empty()) return {};
    std::string bare(name);
    for (std::size_t at = bare.find(".png"); at != std::string::npos; at = bare.find(".png", at))
        bare.erase(at, 4);
    return std::string(folder) + bare;
}
