#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Built content is cached in a folder of the build tree, never the user's own cache; the
    // game processes that tests start inherit it.
    ::setenv("XDG_CACHE_HOME", FERNHOLLOW_TEST_CACHE_DIR, 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
