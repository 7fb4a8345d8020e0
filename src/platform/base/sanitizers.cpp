#ifdef __SANITIZE_ADDRESS__

/// What the system's libraries keep until the process ends is no leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libpango\nleak:_dri.so\nleak:libEGL_mesa\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

#endif
