/* The processing library's flat interface from C99: its header compiles as C, and a few
 * operations give their results through caller-made objects. Prints "N passed, N failed". */

#include <math.h>
#include <stdio.h>

#include "Varq_flat.h"

/* Both counters start at zero because they are static. Each call of check adds to exactly one of
   them, so their sum is the number of checks run. */
static int passed, failed;

/* A failed check is counted and reported but doesn't end the run, so the statements after it still
   execute and every object is still destroyed. */
static void check(int ok, const char* what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        fprintf(stderr, "failed: %s\n", what);
    }
}

int main(void) {
    const double a[3] = {1, 10, 100}, b[3] = {2, 4, 5};
    DoubleArray* first = DoubleArray_Create();
    DoubleArray* second = DoubleArray_Create();
    DoubleArray* sum = DoubleArray_Create();
    ArrayMath* math = ArrayMath_Create();
    Microns* microns = Microns_Create();
    CIEConstants* constants = CIEConstants_Create();
    CIEObserverArray* observers = CIEObserverArray_Create();
    CIEObserver* copies[4] = {0, 0, 0, 0};
    int made, i;

    DoubleArray_setDoubleValues(first, a, 3);
    DoubleArray_setDoubleValues(second, b, 3);
    /* The last elements give 100 + 5 = 105, which the next line looks for at index 2. */
    ArrayMath_addArray(math, first, second, sum);
    check(DoubleArray_getLength(sum) == 3 && DoubleArray_getDoubleValues(sum)[2] == 105, "ArrayMath_addArray");
    /* The target still holds the sums from before, and the call replaces them. Element 1 is 10,
       and 10 / 1000 = 0.01, compared within a tolerance because 0.01 has no exact binary form. */
    Microns_processSpectrum(microns, first, sum);
    check(DoubleArray_getLength(sum) == 3 && fabs(DoubleArray_getDoubleValues(sum)[1] - 0.01) < 1e-12,
          "Microns_processSpectrum");
    CIEConstants_getObservers(constants, observers);
    check(CIEObserverArray_getLength(observers) == CIEConstants_getNumberOfObservers(constants), "getObservers");
    made = CIEObserverArray_copyObjectsInto(observers, copies, 4);
    check(made == CIEObserverArray_getLength(observers), "CIEObserverArray_copyObjectsInto");
    {
        /* The array classes take the element pointers as void**, as a C caller holds them. */
        void* pointers[4] = {0, 0, 0, 0};
        CIEObserverArray* rebuilt;
        /* C converts a CIEObserver* to void* implicitly but not a CIEObserver** to void**, so the
           pointers are copied one by one. */
        for (i = 0; i < made; ++i) pointers[i] = copies[i];
        rebuilt = CIEObserverArray_Create_1(pointers, made);
        check(CIEObserverArray_getLength(rebuilt) == made, "CIEObserverArray_Create_1 from void**");
        /* Setting replaces the contents instead of appending: the length becomes 1 whatever it
           was. */
        CIEObserverArray_setObjects(rebuilt, pointers, 1);
        check(CIEObserverArray_getLength(rebuilt) == 1, "CIEObserverArray_setObjects from void**");
        CIEObserverArray_Destroy(rebuilt);
    }
    /* The copies belong to the caller. They still answer after the array rebuilt from them is
       gone, and each needs its own destroy. */
    for (i = 0; i < made; ++i) {
        check(CIEObserver_getKm(copies[i]) == 683.0, "CIEObserver_getKm");
        CIEObserver_Destroy(copies[i]);
    }

    CIEObserverArray_Destroy(observers);
    CIEConstants_Destroy(constants);
    Microns_Destroy(microns);
    ArrayMath_Destroy(math);
    DoubleArray_Destroy(sum);
    DoubleArray_Destroy(second);
    DoubleArray_Destroy(first);
    printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
