#pragma once

namespace Fernhollow::Menu {

class LoadingScreenBehavior;

// Lays out the loading screen: the dimmed forest backdrop, the title, a
// progress bar and the loading text, on a canvas above every menu canvas.
class LoadingScreenBuilder {
public:
    static constexpr int CANVAS_SORTING_ORDER = 50;

    static LoadingScreenBehavior* Build();
};

} // namespace Fernhollow::Menu
