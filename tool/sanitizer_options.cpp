// For LeakSanitizer (the sanitizer and fuzz builds; otherwise never
// called), in every executable that may make a PDF: fontconfig 2.14 loses a
// few hundred bytes once while it parses its configuration, which is none
// of ours. The sanitizer looks these up in the executable, not in a module
// loaded later, so they stand here and not beside the PDF code.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
