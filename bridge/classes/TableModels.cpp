// The table-model members that depart from the one-line pattern.

#include "AbstractTableModel.h"
#include "Call.h"
#include "ClassBinding.h"

// A name without text is looked up as the empty name: a Java null would make the model's
// column search throw, which would read as column 0 instead of "no such column" (-1).
int AbstractTableModel::findColumn(JString& name) {
    if (name.getASCII()) return bvx::call<int>(*this, binding().method(kFindColumn), name);
    JString empty;
    empty.setASCII("");
    return bvx::call<int>(*this, binding().method(kFindColumn), empty);
}
