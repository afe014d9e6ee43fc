#include "engine/core/FrameLoop.h"

int main()
{
    for (int i = 0; i < 3; ++i) {
        Engine::Core::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    return 0;
}
