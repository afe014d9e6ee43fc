// fontconfig 2.14 leaks a little while parsing its configuration at FcInit
// (memory no longer referenced by the time the process ends); it is not ours
// to free, so the leak checker is told to let it be.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
