/*
 * Marks the SDK as initialised and logs that once; repeated calls do nothing.
 */
#include "sdk/GameAnalyticsSdk.h"

#include "engine/base/Log.h"

namespace sdk {

void GameAnalyticsSdk::Initialize() {
    if (_initialized) return;
    _initialized = true;
    engine::Log::Info("[GameAnalyticsSdk] initialised");
}

} // namespace sdk
