#pragma once
// GTK's own headers are not among the toolkit's: the few GTK calls that the program makes itself
// are looked up in the running program, which holds GTK under the toolkit.

#ifdef __WXGTK__
#include <dlfcn.h>

namespace sorvanta {

// The GTK function of that name, of the type `Function` (such as `int(GtkWidget*)`): null where
// the running program has none.
template <class Function>
Function* GtkFunction(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace sorvanta
#endif
