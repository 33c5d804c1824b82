/*
 * Wraps dlopen and dlsym so that a missing library or function becomes a null pointer and a
 * readable message.
 */
#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname, std::string what) : _what(std::move(what)) {
    _handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (_handle == nullptr) {
        const char* why = dlerror();
        _error = _what + " could not be loaded: " + (why ? why : "unknown error");
    }
}

void* SharedLibrary::Symbol(const char* name) {
    if (_handle == nullptr) return nullptr;
    void* symbol = dlsym(_handle, name);
    // The first failure is the one kept; later missing names still return null.
    if (symbol == nullptr && _error.empty()) _error = _what + " lacks " + name + "; it may be too old";
    return symbol;
}

} // namespace engine
