#pragma once
// Menu bars made from the menu templates, and the relabelling walk over them.

#include <wx/menu.h>

#include "MenuTexts.h"

namespace sorvanta {

wxMenuBar* MakeMenuBar(const std::vector<MenuEntrySpec>& entries);

// Relabels the menu bar in the current language and redraws it.
void RelabelMenuBar(wxMenuBar& bar, const TextLookup& lookup);

}  // namespace sorvanta
