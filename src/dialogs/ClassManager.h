#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/SingletonComponent.h"
#include "util/PointMater.h"

/// The player's rank ("class") for the run. Every SetClass lands on the fourth class and shows the class
/// notice when the rank changes; the thresholds are kept for layouts but take no part.
class ClassManager : public SingletonComponent<ClassManager>, public IClassNameSource {
public:
    // Layout fields: at least four class names, and one threshold per class.
    std::vector<std::string> _className;
    std::vector<std::int32_t> _classPoint;

    /// The current class name; "" until the first SetClass.
    std::string NowClass;

    void SetClass(bool animation);

    /// What the score dial shows.
    [[nodiscard]] std::string CurrentClassName() const override { return NowClass; }
};
