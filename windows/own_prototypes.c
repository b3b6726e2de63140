/* A C caller that declares the stdcall twins itself, by the interface's plain names, as a program
 * of another compiler does without the project's headers: some imported (__declspec(dllimport),
 * reached through the import table's "__imp_" pointer), some linked directly. The import libraries
 * resolve both. Returns 0 when every call gives the default that a process without a Java VM
 * gets, else the number of the first that does not. */
typedef struct Wrapper Wrapper;
typedef struct DoubleArray DoubleArray;

__declspec(dllimport) Wrapper* __stdcall Wrapper_Create_stdcall(void);
__declspec(dllimport) void __stdcall Wrapper_getSpectrum_stdcall(Wrapper* wrapper, int index, DoubleArray* spectrum);
__declspec(dllimport) void __stdcall Wrapper_Destroy_stdcall(Wrapper* wrapper);
__declspec(dllimport) DoubleArray* __stdcall DoubleArray_Create_stdcall(void);
__declspec(dllimport) int __stdcall DoubleArray_getLength_stdcall(DoubleArray* array);

DoubleArray* __stdcall DoubleArray_Create_1_stdcall(const double* values, int count);
void __stdcall DoubleArray_Destroy_stdcall(DoubleArray* array);
void __stdcall Wrapper_setIntegrationTime_stdcall(Wrapper* wrapper, int index, int microseconds);
int __stdcall Wrapper_getIntegrationTime_stdcall(Wrapper* wrapper, int index);

int bvx_own_prototypes_answer_defaults(void) {
    static const double stale[2] = {1, 2};
    int failed = 0;
    Wrapper* wrapper = Wrapper_Create_stdcall();
    DoubleArray* spectrum = DoubleArray_Create_1_stdcall(stale, 2);
    DoubleArray* empty = DoubleArray_Create_stdcall();

    if (!wrapper || !spectrum || !empty) failed = 1;
    if (!failed && DoubleArray_getLength_stdcall(spectrum) != 2) failed = 2;
    if (!failed) Wrapper_getSpectrum_stdcall(wrapper, 0, spectrum);
    if (!failed && DoubleArray_getLength_stdcall(spectrum) != 0) failed = 3;
    if (!failed) Wrapper_setIntegrationTime_stdcall(wrapper, 0, 50000);
    if (!failed && Wrapper_getIntegrationTime_stdcall(wrapper, 0) != 0) failed = 4;
    if (!failed && DoubleArray_getLength_stdcall(empty) != 0) failed = 5;

    DoubleArray_Destroy_stdcall(empty);
    DoubleArray_Destroy_stdcall(spectrum);
    Wrapper_Destroy_stdcall(wrapper);
    return failed;
}
