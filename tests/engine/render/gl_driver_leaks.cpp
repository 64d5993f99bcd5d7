// Sanitizer builds only: Mesa's software driver leaks a little when a context is made and when it
// is unloaded. By the time leaks are reported the driver is unloaded and its frames cannot be
// named, so no suppression can single them out: binaries that make GL contexts skip the leak
// check. The GL-free render and platform code is leak-checked by the other test binaries.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
