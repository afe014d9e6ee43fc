// Libraries that keep a little of what they set up at start-up until the
// process ends (fontconfig's parsed configuration, the EGL loader of SDL's
// offscreen driver); those are theirs, not ours, so the leak checker lets
// them be. Compiled into the game and every test and benchmark program.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libEGL\n"; }
