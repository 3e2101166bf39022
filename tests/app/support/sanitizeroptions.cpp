// Compiled into every program test. Qt's offscreen platform (5.15) never frees the screen and
// cursor it makes while the application object creates the platform integration; that frame
// is only seen in full stacks, which LeakSanitizer then matches.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char *__lsan_default_suppressions()
{
  return "leak:QGuiApplicationPrivate::createPlatformIntegration\n";
}
#endif
