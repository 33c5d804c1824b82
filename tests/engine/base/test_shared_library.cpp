/*
 * Checks binding a function from a shared library by name, against the C maths library of a Linux
 * system. A missing function or library must leave the pointer null and explain itself through
 * Error.
 */
#include "engine/base/SharedLibrary.h"

#include <gtest/gtest.h>

using engine::SharedLibrary;

namespace {

using Cosine = double (*)(double);

} // namespace

TEST(SharedLibrary, BindsWhatItHasAndSaysWhyWhenItCannot) {
    struct Case {
        const char* soname;
        const char* function;
        bool bound;
        const char* error; // a part of Error(), "" for none
    };
    const Case cases[] = {
        {"libm.so.6", "cos", true, ""},
        {"libm.so.6", "no_such_function", false, "the maths library lacks no_such_function"},
        {"libno-such-library.so.1", "cos", false, "the maths library could not be loaded: libno-such-library.so.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.soname) + " " + c.function);
        SharedLibrary lib(c.soname, "the maths library");
        Cosine fn = nullptr;
        lib.Bind(fn, c.function);
        EXPECT_EQ(fn != nullptr, c.bound);
        EXPECT_EQ(lib.Error().empty(), c.bound) << lib.Error();
        // An empty expected text is found in any string, so for the bound case the check above
        // does the work.
        EXPECT_NE(lib.Error().find(c.error), std::string::npos) << lib.Error();
        // Called while lib is in scope, since the pointer is good only as long as the library
        // stays loaded.
        if (fn) {
            EXPECT_DOUBLE_EQ(fn(0), 1.0);
        }
    }
}
