/*
 * Reads both forms of choice entry with one table; "choice_name" and "choice" fill separate
 * fields, so neither replaces the other.
 */
#include "content/SectionChoice.h"

template <> const JsonMapping<SectionChoice>& JsonMapping<SectionChoice>::Of() {
    static const JsonMapping mapping{
        {"choice_id", &SectionChoice::ChoiceID},
        {"choice_name", &SectionChoice::ChoiceName},
        {"choice", &SectionChoice::Choice},
        {"score", &SectionChoice::Score},
    };
    return mapping;
}
