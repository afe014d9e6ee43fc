#pragma once

#include <vector>

namespace Engine::Render {

// Packs rectangles into a fixed page in rows ("shelves"). Good enough for
// sprites added tallest-first and for glyphs of one size.
class ShelfPacker {
public:
    ShelfPacker(int width, int height, int padding);

    // Finds room for w x h (padding added around); false when the page is full.
    bool Insert(int w, int h, int& outX, int& outY);
    int Width() const { return width; }
    int Height() const { return height; }
    // Pixels of the page covered by shelves so far.
    int UsedHeight() const { return nextY; }

private:
    struct Shelf {
        int y;
        int height;
        int x;
    };
    int width;
    int height;
    int padding;
    int nextY = 0;
    std::vector<Shelf> shelves;
};

} // namespace Engine::Render
