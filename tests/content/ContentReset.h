#pragma once

#include "content/RemoteDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Services.h"

namespace contenttest {

/// Every test starts with nothing loaded and leaves the loader's statics and the services as it found them.
class ContentReset {
public:
    ContentReset() : _services(engine::Services::Get()) {
        Reset();
        engine::Log::Clear();
    }
    ~ContentReset() {
        Reset();
        engine::Services::Get() = _services;
    }
    ContentReset(const ContentReset&) = delete;
    ContentReset& operator=(const ContentReset&) = delete;

    static void Reset() {
        RemoteDataManager::remoteData.reset();
        RemoteDataManager::done = false;
        RemoteDataManager::SetUrlOverride("");
    }

private:
    engine::Services _services;
};

} // namespace contenttest
