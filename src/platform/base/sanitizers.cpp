#ifdef __SANITIZE_ADDRESS__

/// The leak check does not track the thread-local blocks of libraries loaded while running, such as the graphics
/// driver's. Tracking them, it takes the 16 bytes before a block that begins 16 bytes into a page for a header telling
/// the block's bounds; those are the allocator's own header, so the check reads a range that does not exist and falls,
/// now and then, as where blocks land moves with what else the machine runs. The blocks are allocations of the
/// dynamic linker, which the check counts as reachable and reads all the same.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

/// What the system's libraries keep until the process ends is no leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libpango\nleak:_dri.so\nleak:libEGL_mesa\nleak:libdbus\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

/// Keeps the graphics driver loaded to the end. Once unloaded, what it holds would be reported, and without its name.
extern "C" __attribute__((visibility("default"))) int dlclose(void*) noexcept { return 0; }

#endif
