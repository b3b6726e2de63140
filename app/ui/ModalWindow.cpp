#include "ModalWindow.h"

#include <wx/toplevel.h>

#include "GtkFunction.h"

namespace sorvanta {

void DeclareModal(wxTopLevelWindow& window) {
#ifdef __WXGTK__
    // (A GtkWindow is the window's widget; gboolean is an int.)
    static const auto setModal = GtkFunction<void(GtkWidget*, int)>("gtk_window_set_modal");
    if (setModal != nullptr) setModal(window.GetHandle(), 1);
#else
    static_cast<void>(window);
#endif
}

}  // namespace sorvanta
