#pragma once
// Menu bars made from the menu templates, and the relabelling walk over them.

#include <wx/menu.h>

#include "MenuTexts.h"

namespace sorvanta {

wxMenuBar* MakeMenuBar(const std::vector<MenuEntryInfo>& entries);

// Relabels the menu bar in the current language and redraws it. An entry whose key has no text
// keeps its label (the toolkit has no entries without text); drop-down captions may be empty.
void RelabelMenuBar(wxMenuBar& bar, const TextLookup& lookup);

}  // namespace sorvanta
