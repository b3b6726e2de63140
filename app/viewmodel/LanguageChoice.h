#pragma once
// The language dialog's list without its window: the names it offers and the one it selects.

#include <string>
#include <vector>

namespace sorvanta {

// The names of the language table, trimmed, without empty ones, in alphabetical order ignoring
// case (as the dialog's sorted list shows them).
std::vector<std::string> LanguageChoices(const std::vector<std::string>& displayNames);

// The entry selected for the current language: the first entry after the first one that starts
// with `current` (ignoring case), searching on from the first entry after the last; the first
// entry when none does. -1 for an empty list.
int PreselectedLanguage(const std::vector<std::string>& entries, const std::string& current);

}  // namespace sorvanta
