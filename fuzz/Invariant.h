#pragma once

// What a target checks beyond "no crash". A broken promise aborts with the line that checks it, so
// the report names the promise and not just "deadly signal".

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {
class Invariant {
public:
    // The builtins fill in the caller's place (clang 14 has no std::source_location).
    static void Require(bool condition, const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                        const char* function = __builtin_FUNCTION())
    {
        if (condition)
            return;
        std::fprintf(stderr, "invariant broken at %s:%d in %s\n", file, line, function);
        std::abort();
    }
};
} // namespace FuzzSupport
