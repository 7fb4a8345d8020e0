#ifdef __SANITIZE_ADDRESS__

/// What the system's libraries keep until the process ends is no leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libpango\nleak:_dri.so\nleak:libEGL_mesa\nleak:libdbus\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

/// Keeps the graphics driver loaded to the end. Once unloaded, what it holds would be reported, and without its name.
extern "C" __attribute__((visibility("default"))) int dlclose(void*) noexcept { return 0; }

#endif
