#pragma once

#include "content/JsonMapping.h"

/// A trap object of the content document. Carried for completeness; nothing reads its values.
struct Trap {
    double Avarage = 0;
    double Appear = 0;
};

template <> const JsonMapping<Trap>& JsonMapping<Trap>::Of();
