/*
 * Ties the document's top-level keys to RemoteData; a plain key and its "_android" twin fill
 * separate fields, so neither overwrites the other.
 */
#include "content/RemoteData.h"

template <> const JsonMapping<RemoteData>& JsonMapping<RemoteData>::Of() {
    static const JsonMapping mapping{
        {"data", &RemoteData::Data},         {"data_android", &RemoteData::Data_a},
        {"status", &RemoteData::Status},     {"status_android", &RemoteData::StatusAndroid},
        {"trap", &RemoteData::Trap},         {"trap_android", &RemoteData::TrapAndroid},
        {"epilogue", &RemoteData::Epilogue},
    };
    return mapping;
}
