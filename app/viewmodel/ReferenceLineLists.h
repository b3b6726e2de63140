#pragma once
// The two lists of the reference-line dialog without its window: the library's elements that are
// not shown, the elements to show, moving checked rows between them, and the list of elements to
// show that the dialog hands back.

#include <string>
#include <vector>

#include "EmissionLineLibrary.h"

namespace sorvanta {

class CLanguageLoader;

struct ReferenceLineRow {
    std::string abbreviation;  // column 0
    std::string displayName;   // column 1
    bool checked = false;
    std::string name;          // the element's library name, kept with the row
};

class ReferenceLineLists {
public:
    enum Which { kLibraryList, kShownList };

    // `language` names the elements (null: by their library names).
    explicit ReferenceLineLists(const CLanguageLoader* language) : language(language) {}

    // The library list: every element of the library, in library order, except those shown (same
    // name and abbreviation, ignoring case); left as it is when the library holds no element. The
    // shown list: the shown elements in order.
    void Fill(const std::vector<_tagShowElement>& shown, const CEmissionLineLibrary& library);

    const std::vector<ReferenceLineRow>& Rows(Which list) const { return list == kLibraryList ? library : shownRows; }
    void SetChecked(Which list, int row, bool checked);
    // Add is enabled exactly while a library row is checked, Delete while a shown row is.
    bool AddEnabled() const { return addEnabled; }
    bool DeleteEnabled() const { return deleteEnabled; }
    // Moves the checked rows to the end of the other list, the highest row first (so several
    // arrive in reverse order), unchecked; then disables the button.
    void Add();
    void Delete();

    // The elements to show, in row order: each row's abbreviation and display name, with the name
    // of the first library element of that display name (the row's own name when none has it).
    std::vector<_tagShowElement> ShownElements() const;

private:
    std::string DisplayNameOf(const std::string& name) const;
    void Move(std::vector<ReferenceLineRow>& from, std::vector<ReferenceLineRow>& to);
    static bool AnyChecked(const std::vector<ReferenceLineRow>& rows);

    const CLanguageLoader* language;
    std::vector<ReferenceLineRow> library;
    std::vector<ReferenceLineRow> shownRows;
    std::vector<_tagShowElement> allElements;
    bool addEnabled = false;
    bool deleteEnabled = false;
};

}  // namespace sorvanta
