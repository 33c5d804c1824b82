#pragma once

#include <optional>
#include <vector>

#include "content/Epilogue.h"
#include "content/JsonMapping.h"
#include "content/StageData.h"
#include "content/Status.h"
#include "content/Trap.h"

/// The content document: the stage lists, the two status records and the trap lists. Each field is read
/// from a fixed one of its twin keys: the stages from "data_android" whenever it is present (not null),
/// else from "data"; the three review and share switches from "status", everything else from
/// "status_android". A document without "status" never counts as loaded. "epilogue" is the ending after
/// the last case.
struct RemoteData {
    std::vector<StageData> Data;
    /// Present when the document has a non-null "data_android"; then every screen uses it.
    std::optional<std::vector<StageData>> Data_a;
    std::optional<::Status> Status;
    std::optional<::Status> StatusAndroid;
    std::vector<::Trap> Trap;
    std::vector<::Trap> TrapAndroid;
    std::optional<::Epilogue> Epilogue;
};

template <> const JsonMapping<RemoteData>& JsonMapping<RemoteData>::Of();
