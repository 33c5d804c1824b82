/*
 * Hands every caller the same shared Services object.
 */
#include "engine/platform/Services.h"

namespace engine {

// Built on the first call; concurrent first callers wait for it.
Services& Services::Get() {
    static Services services;
    return services;
}

} // namespace engine
