// Read only by the leak checker of sanitized builds. Qt's font set-up keeps
// fontconfig's configuration and cache for the life of the process, so any
// test that lays out text would otherwise report them at exit. This is the one
// definition every test binary carries: add further process-lifetime
// libraries here, not in a test's own source.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
