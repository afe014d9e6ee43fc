// fontconfig keeps a little of what it parses at start-up until the process
// ends; that is the library's, not ours, so the leak checker lets it be.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
