/*
 * Keeps the pointer to the loader without ever deleting it, so the caller must keep the loader
 * alive until it is replaced or set to null; each lookup reads the pointer anew.
 */
#include "AppTexts.h"

#include "LanguageLoader.h"

namespace sorvanta {

namespace {
const CLanguageLoader* source = nullptr;
}

void SetTextSource(const CLanguageLoader* loader) { source = loader; }
const CLanguageLoader* TextSource() { return source; }

std::string LookupText(const char* section, const char* key, const char* defaultText) {
    return source ? source->LookupLanguageText(section, key, defaultText) : std::string(defaultText);
}

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

wxString LookupWxText(const char* section, const char* key, const char* defaultText) {
    return FromUtf8(LookupText(section, key, defaultText));
}

}  // namespace sorvanta
