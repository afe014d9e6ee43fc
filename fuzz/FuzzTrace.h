#pragma once

// With FUZZ_TRACE set in the environment a target says what became of each input, so a seed or
// a found input can be checked by hand: FUZZ_TRACE=1 ./fuzz_timeline_asset some.json

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace FuzzSupport {
class FuzzTrace {
public:
    static bool On()
    {
        static const bool on = std::getenv("FUZZ_TRACE") != nullptr;
        return on;
    }
    static void Rejected(const std::exception& e)
    {
        if (On())
            std::fprintf(stderr, "rejected: %s\n", e.what());
    }
    static void Accepted()
    {
        if (On())
            std::fprintf(stderr, "accepted\n");
    }
};
} // namespace FuzzSupport
