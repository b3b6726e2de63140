/*
 * Keeps two lists of rows and moves checked rows between them. Fill builds the lists from the
 * library and the elements now shown, SetChecked marks rows, Add and Delete move the marked ones,
 * and ShownElements turns the shown rows back into elements. The copy of the library that Fill
 * keeps in allElements links a row's display text to a library name, so Fill has to run before
 * that lookup can find anything.
 */
#include "ReferenceLineLists.h"

#include <algorithm>

#include "LanguageLoader.h"
#include "TextCodec.h"

namespace sorvanta {

std::string ReferenceLineLists::DisplayNameOf(const std::string& name) const {
    return language ? ElementDisplayName(*language, name) : name;
}

void ReferenceLineLists::Fill(const std::vector<_tagShowElement>& shown, const CEmissionLineLibrary& lib) {
    // An empty library also leaves allElements alone, so ShownElements can still match against the
    // elements of an earlier Fill.
    if (!lib.Elements().empty()) {
        library.clear();
        allElements.clear();
        for (const auto& element : lib.Elements()) {
            const std::string display = DisplayNameOf(element->name);
            allElements.push_back({element->name, display, element->abbreviation});
            const bool isShown = std::any_of(shown.begin(), shown.end(), [&](const _tagShowElement& s) {
                return EqualsIgnoreCase(s.name, element->name) && EqualsIgnoreCase(s.abbreviation, element->abbreviation);
            });
            if (!isShown) library.push_back({element->abbreviation, display, false, element->name});
        }
    }
    shownRows.clear();
    for (const _tagShowElement& element : shown) {
        shownRows.push_back({element.abbreviation, DisplayNameOf(element.name), false, element.name});
    }
    // Rows built above are unchecked, but library rows kept from an earlier Fill may still carry a
    // check, so the flags are worked out from the rows instead of simply being cleared.
    addEnabled = AnyChecked(library);
    deleteEnabled = AnyChecked(shownRows);
}

bool ReferenceLineLists::AnyChecked(const std::vector<ReferenceLineRow>& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const ReferenceLineRow& r) { return r.checked; });
}

void ReferenceLineLists::SetChecked(Which list, int row, bool checked) {
    std::vector<ReferenceLineRow>& rows = list == kLibraryList ? library : shownRows;
    // A row number outside the list, such as -1, changes neither a row nor a button.
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    rows[row].checked = checked;
    if (list == kLibraryList) {
        addEnabled = AnyChecked(rows);
    } else {
        deleteEnabled = AnyChecked(rows);
    }
}

void ReferenceLineLists::Move(std::vector<ReferenceLineRow>& from, std::vector<ReferenceLineRow>& to) {
    // Walking from the end keeps the indexes still to visit valid after an erase: with rows 1 and
    // 3 checked, row 3 leaves first and row 1 is still row 1.
    for (int i = static_cast<int>(from.size()) - 1; i >= 0; --i) {
        if (!from[i].checked) continue;
        ReferenceLineRow row = from[i];
        row.checked = false;
        // The display name is made again from the moved text, taken as a name.
        row.displayName = DisplayNameOf(row.displayName);
        to.push_back(row);
        from.erase(from.begin() + i);
    }
}

void ReferenceLineLists::Add() {
    Move(library, shownRows);
    // Move has taken every checked row out of this list, so the flag can be cleared without
    // looking again. The rows arrive unchecked, so the other button's state does not change
    // either.
    addEnabled = false;
}

void ReferenceLineLists::Delete() {
    Move(shownRows, library);
    deleteEnabled = false;
}

std::vector<_tagShowElement> ReferenceLineLists::ShownElements() const {
    std::vector<_tagShowElement> elements;
    for (const ReferenceLineRow& row : shownRows) {
        auto match = std::find_if(allElements.begin(), allElements.end(),
                                  [&](const _tagShowElement& e) { return e.displayName == row.displayName; });
        elements.push_back({match != allElements.end() ? match->name : row.name, row.displayName, row.abbreviation});
    }
    return elements;
}

}  // namespace sorvanta
