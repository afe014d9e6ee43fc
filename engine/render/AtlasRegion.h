#pragma once

namespace Engine::Render {

// Where an image landed in an atlas, in page pixels; page -1 is "nowhere".
struct AtlasRegion {
    int page = -1;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

} // namespace Engine::Render
