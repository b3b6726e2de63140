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

wxString LookupWxText(const char* section, const char* key, const char* defaultText) {
    return wxString::FromUTF8(LookupText(section, key, defaultText).c_str());
}

}  // namespace sorvanta
