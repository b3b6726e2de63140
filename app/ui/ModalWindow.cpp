#include "ModalWindow.h"

#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace sorvanta {

void DeclareModal(wxTopLevelWindow& window) {
#ifdef __WXGTK__
    // GTK's own headers are not among the toolkit's: its one call is looked up in the running
    // program (a GtkWindow is the window's widget; gboolean is an int).
    using SetModal = void (*)(GtkWidget*, int);
    static const auto setModal = reinterpret_cast<SetModal>(dlsym(RTLD_DEFAULT, "gtk_window_set_modal"));
    if (setModal != nullptr) setModal(window.GetHandle(), 1);
#else
    static_cast<void>(window);
#endif
}

}  // namespace sorvanta
