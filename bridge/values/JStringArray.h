#pragma once
// Java string arrays: a count and owned, deep-copied JString elements.

#include "CxxApi.h"

#include "AbstractArray.h"
#include "JString.h"

class BVX_COMMON_API JStringArray : public AbstractArray {
public:
    JStringArray() noexcept = default;
    JStringArray(const JString* strings, int count) : AbstractArray() { setObjects(strings, count); }
    JStringArray(const JStringArray& other) : AbstractArray() { setObjects(other.elements, other.length); }
    JStringArray(JStringArray&& other) noexcept;
    JStringArray& operator=(const JStringArray& other);
    JStringArray& operator=(JStringArray&& other) noexcept;
    ~JStringArray();

    // Replaces the elements with deep copies of `count` strings.
    void setObjects(const JString* strings, int count);
    // A copy of the element; a string without text when the index is out of range.
    JString getElementAt(int index) const;
    JString* getObjects() { return elements; }
    const JString* getObjects() const { return elements; }
    // The Java element type of a string array.
    static const char* getClassDescriptor() { return "Ljava/lang/String;"; }

private:
    void replace(JString* block, int count) noexcept;

    JString* elements = nullptr;

    friend struct bvx::detail::ArrayFill;
};
