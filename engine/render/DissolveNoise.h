#pragma once

#include <cstdint>
#include <vector>

namespace Engine::Render {

// A tileable blotchy noise whose values are spread evenly over [0, 1): a
// threshold t hides about a fraction t of the pixels, in blobs rather than
// single specks, which is what "eaten away" looks like.
class DissolveNoise {
public:
    static constexpr int SIZE = 128;

    static const DissolveNoise& Instance();

    // Wraps around; x and y in noise cells.
    float At(int x, int y) const
    {
        return values[static_cast<std::size_t>((y & (SIZE - 1)) * SIZE + (x & (SIZE - 1)))];
    }

private:
    DissolveNoise();
    std::vector<float> values;
};

} // namespace Engine::Render
