#pragma once

#include <string>

namespace engine {

/// A system library mapped when a run first needs it rather than when the program starts: a run that never
/// needs the network, a PNG or an Ogg clip never maps the library nor the dozens it links in turn.
/// A library once mapped stays mapped for the process's life: several keep global state that cannot be taken
/// down safely, and the functions bound from it may be held anywhere.
class SharedLibrary {
public:
    /// Maps `soname` (a name the dynamic loader finds, "libfoo.so.1"); `what` names it for a player
    /// ("the network library").
    SharedLibrary(const char* soname, std::string what);

    /// Looks `name` up into `fn`; a function the library lacks leaves it null and makes Error() say so.
    template <typename Fn> void Bind(Fn& fn, const char* name) { fn = reinterpret_cast<Fn>(Symbol(name)); }

    /// Empty when the library is mapped and had every function bound so far; else why not, one line.
    [[nodiscard]] const std::string& Error() const { return _error; }

private:
    void* Symbol(const char* name);

    void* _handle = nullptr;
    std::string _what;
    std::string _error;
};

} // namespace engine
