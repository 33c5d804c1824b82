#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// The readers log every failure they meet; a fuzzer meets millions, so they are kept, not echoed.
inline void QuietLog() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
}

} // namespace fuzz
