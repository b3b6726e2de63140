/* The runtime's flat headers compile as C99 and its functions work when called from C. */
#include <stdio.h>
#include <string.h>

#include "ValuesFlat.h"
#include "common_flat.h"

/* The do and while (0) wrapper makes the macro a single statement that is safe to use after an if.
   A failed check returns 1 from the enclosing function, so it fits only functions that return int. */
#define CHECK(condition)                                                        \
    do {                                                                        \
        if (!(condition)) {                                                     \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            return 1;                                                           \
        }                                                                       \
    } while (0)

int main(void) {
    JString* s = JString_Create();
    JString_setASCII(s, "hello");
    CHECK(JString_getLength(s) == 5);
    CHECK(strcmp(JString_getASCII(s), "hello") == 0);

    double values[3] = {1.0, 2.0, 3.0};
    DoubleArray* a = DoubleArray_Create_1(values, 3);
    double out[3] = {0};
    CHECK(DoubleArray_getLength(a) == 3);
    /* The maximum of 10 exceeds the three slots of out, yet only the array's three elements are
       written. */
    CHECK(DoubleArray_copyDoubleValues(a, out, 10) == 3);
    CHECK(out[2] == 3.0);
    /* Index 3 is the first one past the end. */
    CHECK(DoubleArray_getElementAt(a, 3) == 0.0);

    JString* strings[1];
    strings[0] = s;
    JStringArray* sa = JStringArray_Create_1(strings, 1);
    /* The source string goes away before the element is read, so the text below can only come from
       the array's own copy. */
    JString_Destroy(s);
    JString* element = JString_Create();
    JStringArray_getElementAt(sa, 0, element);
    CHECK(strcmp(JString_getASCII(element), "hello") == 0);

    JString_Destroy(element);
    JStringArray_Destroy(sa);
    DoubleArray_Destroy(a);
    DoubleArray_Destroy(NULL);
    puts("flat interface usable from C99");
    return 0;
}
