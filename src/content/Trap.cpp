/*
 * Ties the two JSON keys of a trap to its fields.
 */
#include "content/Trap.h"

template <> const JsonMapping<Trap>& JsonMapping<Trap>::Of() {
    static const JsonMapping mapping{
        {"avarage", &Trap::Avarage},
        {"appear", &Trap::Appear},
    };
    return mapping;
}
