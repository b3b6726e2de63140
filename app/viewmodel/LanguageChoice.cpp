/*
 * Prepares the names for the language list and finds the entry to select, ignoring ASCII case in
 * both. The index returned refers to the vector passed in, so that must hold the names in the
 * order shown.
 */
#include "LanguageChoice.h"

#include <algorithm>

#include "TextCodec.h"

namespace sorvanta {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return prefix.size() <= text.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

std::vector<std::string> LanguageChoices(const std::vector<std::string>& displayNames) {
    std::vector<std::string> names;
    for (const std::string& name : displayNames) {
        const std::string_view trimmed = TrimAscii(name);
        if (!trimmed.empty()) names.emplace_back(trimmed);
    }
    // Names that differ only in case keep their table order.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return Lower(x) < Lower(y); });
    });
    return names;
}

int PreselectedLanguage(const std::vector<std::string>& entries, const std::string& current) {
    const int n = static_cast<int>(entries.size());
    if (n == 0) return -1;
    // Starts at index 1 and comes to index 0 last: with "English", "English (UK)", "German" and
    // current "english" the answer is 1, not 0.
    for (int step = 1; step <= n; ++step) {
        const int i = step % n;
        if (StartsWithIgnoringCase(entries[i], current)) return i;
    }
    return 0;
}

}  // namespace sorvanta
