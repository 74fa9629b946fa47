#pragma once

#ifdef __WXGTK__
#include <dlfcn.h>

// The program reaches GTK only through wx, which links it without its headers:
// the few GTK calls the program makes itself are looked up at run time. Null
// where the library has no such function.
template <typename Function>
Function* GtkFunction(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}
#endif
