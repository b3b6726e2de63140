#pragma once
// The program's one text lookup: the language loader made at start-up answers every window's
// request for a form, menu, tool-tip or title text.

#include <string>

#include <wx/string.h>

namespace sorvanta {

class CLanguageLoader;

// The loader that answers; null leaves every text at its default.
void SetTextSource(const CLanguageLoader* loader);
const CLanguageLoader* TextSource();

// A UTF-8 text of the program as the toolkit's string.
wxString FromUtf8(const std::string& text);

// The text for (section, key): the current language, then English, then the default.
std::string LookupText(const char* section, const char* key, const char* defaultText);
wxString LookupWxText(const char* section, const char* key, const char* defaultText);

}  // namespace sorvanta
