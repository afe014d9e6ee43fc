#include "engine/render/ShelfPacker.h"

namespace Engine::Render {

ShelfPacker::ShelfPacker(int w, int h, int pad) : width(w), height(h), padding(pad) {}

bool ShelfPacker::Insert(int w, int h, int& outX, int& outY)
{
    const int pw = w + padding * 2;
    const int ph = h + padding * 2;
    if (pw > width || ph > height) {
        return false;
    }
    // Best fit: the shelf that fits with the least wasted height.
    Shelf* best = nullptr;
    for (auto& s : shelves) {
        if (s.height >= ph && s.x + pw <= width && (best == nullptr || s.height < best->height)) {
            best = &s;
        }
    }
    // A much taller shelf would waste a row; open a new one while there is room.
    if (best != nullptr && best->height > ph * 2 && nextY + ph <= height) {
        best = nullptr;
    }
    if (best == nullptr) {
        if (nextY + ph > height) {
            return false;
        }
        shelves.push_back({nextY, ph, 0});
        nextY += ph;
        best = &shelves.back();
    }
    outX = best->x + padding;
    outY = best->y + padding;
    best->x += pw;
    return true;
}

} // namespace Engine::Render
