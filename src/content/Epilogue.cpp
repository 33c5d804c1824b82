/*
 * Maps the lower-case document keys to Epilogue's capitalised members; the match is
 * case-sensitive.
 */
#include "content/Epilogue.h"

template <> const JsonMapping<Epilogue>& JsonMapping<Epilogue>::Of() {
    static const JsonMapping mapping{
        {"title", &Epilogue::Title},
        {"text", &Epilogue::Text},
        {"image", &Epilogue::Image},
    };
    return mapping;
}
