// The wrapper pattern as the processing library applies it: every class and identifier resolves
// against the Java stand-ins, each kind of constructor leaves a Java object and the thread as its
// kind says, copies and assignments share the Java object (self-assignment changing nothing), and
// the flat functions accept null pointers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BindingInspector.h"
#include "JavaInspector.h"
#include "JavaValues.h"
#include "Varq_classes.h"
#include "Varq_flat.h"
#include "VarqTestSupport.h"

namespace {

using namespace varq_test;
using bvx::testing::Attachment;
using bvx::testing::expectEveryIdentifierResolves;
using bvx::testing::isInstanceOf;
using bvx::testing::registrationsOf;
using bvx::testing::sameObject;

TEST(VarqIdentifiers, EveryClassAndIdentifierResolves) {
    // The classes are template arguments, so the lists are kept by hand: a wrapper class missing
    // from both calls is not checked here.
    expectEveryIdentifierResolves<CoreBase, CoreAbsorbance, CoreReflection, CoreTransmission, CoreScope,
                                  CoreScopeMinusDark, CoreRelativeIrradiance, CoreBlackbodySpectrum,
                                  CoreCIERelativeDaylightSpectrum, PreNonUnityCorrection, PreReferenceMonitor,
                                  AdvancedAbsoluteIrradiance, AdvancedIrradianceCalibration, AdvancedPhotometrics,
                                  AdvancedKubelkaMonk, AdvancedPeakFinding, SpectrumPeak, Gigahertz, Microns,
                                  Pixels, RamanShift, Wavenumbers, NumericalMethods, ComplexNumber,
                                  IntegrationMethod, TimeDerivativeModel, FindBoundIndexException>();
    expectEveryIdentifierResolves<AdvancedColor, CIEColor, ColorSpaceDescriptor, ColorSpaceValue, XYZColor,
                                  xyYColor, xyz_Color, CIE1960uv, CIELAB, HunterLab, uvwPrime, CIEWhitenessTint,
                                  ColorRenderingIndex, CorrelatedColorTemperature, DominantWavelengthPurity, Varq,
                                  CIEConstants, CIEDaylightSPDFactors, Illuminant, CIEIlluminant, CIEObserver,
                                  CIETestColorSample, PhysicalConstants, CIEConstantFileReader,
                                  CIEConstantFileWriter, IlluminantImporter, ObserverImporter, BVXSignature,
                                  ArrayMath, DoubleList, IntegerList>();
}

// The fixture fails a test that leaves a registered Java reference behind, so each object created
// through a flat function below has to be destroyed before its test ends.
struct Lifecycle : VarqTest {};

// What each kind of default constructor binds the object to: a Java object of its own class, the
// base chain's ColorSpaceDescriptor or Vector, or nothing.
TEST_F(Lifecycle, DefaultConstructorsBindAsTheirKindSays) {
    const std::string cs = "com/brevant/varq/advancedprocessing/colorspaces/";
    struct Case {
        const char* name;
        BaseJavaClass* made;
        const char* javaClass;  // null: unbound
    };
    // The objects are created while the table is being built, so all of them exist at once before
    // the first is examined. Each row owns its object until the loop deletes it.
    const std::vector<Case> cases = {
        {"CoreBase", CoreBase_Create(), nullptr},
        {"CoreAbsorbance", CoreAbsorbance_Create(), "com/brevant/varq/coreprocessing/CoreAbsorbance"},
        {"CoreCIERelativeDaylightSpectrum", CoreCIERelativeDaylightSpectrum_Create(), nullptr},
        {"PreReferenceMonitor", PreReferenceMonitor_Create(), nullptr},
        {"AdvancedPeakFinding", AdvancedPeakFinding_Create(), nullptr},
        {"AdvancedColor", AdvancedColor_Create(), nullptr},
        {"Illuminant", Illuminant_Create(), nullptr},
        {"CIEIlluminant", CIEIlluminant_Create(), nullptr},
        {"CIEObserver", CIEObserver_Create(), nullptr},
        {"ColorSpaceValue", ColorSpaceValue_Create(), nullptr},
        {"IntegrationMethod", IntegrationMethod_Create(), nullptr},
        {"BVXSignature", BVXSignature_Create(), nullptr},
        {"SpectrumPeak", SpectrumPeak_Create(), nullptr},
        {"TimeDerivativeModel", TimeDerivativeModel_Create(), nullptr},
        {"ColorSpaceDescriptor", ColorSpaceDescriptor_Create(), "com/brevant/varq/advancedprocessing/colorspaces/ColorSpaceDescriptor"},
        {"CIEColor", CIEColor_Create(), "com/brevant/varq/advancedprocessing/colorspaces/ColorSpaceDescriptor"},
        {"xyYColor", xyYColor_Create(), "com/brevant/varq/advancedprocessing/colorspaces/ColorSpaceDescriptor"},
        {"HunterLab", HunterLab_Create(), "com/brevant/varq/advancedprocessing/colorspaces/ColorSpaceDescriptor"},
        {"DoubleList", DoubleList_Create(), "com/brevant/varq/arraymath/DoubleList"},
        {"ComplexNumber", ComplexNumber_Create(), "com/brevant/varq/numericalmethods/ComplexNumber"},
        {"Varq", Varq_Create(), "com/brevant/varq/api/Varq"},
        {"CIEConstantFileWriter", CIEConstantFileWriter_Create(), "com/brevant/varq/iostreams/CIEConstantFileWriter"},
    };
    for (const Case& c : cases) {
        // The assertion ends the test on a null pointer, because the lines after it dereference
        // the object.
        ASSERT_NE(c.made, nullptr) << c.name;
        if (!c.javaClass) {
            EXPECT_TRUE(c.made->isWrappedObjectNull()) << c.name;
        } else {
            EXPECT_TRUE(isInstanceOf(c.made->getObject(), c.javaClass)) << c.name;
        }
        // The Java class has to be there for unbound wrappers too: it comes from the wrapper's
        // type and doesn't depend on a Java object being held.
        EXPECT_NE(c.made->getClass(), nullptr) << c.name;
        // Deleting through the base pointer relies on BaseJavaClass having a virtual destructor,
        // so that each derived wrapper is destroyed as what it is.
        delete c.made;
    }
    // The class name is the most-derived Java class, also where the object is the base's.
    CIELAB lab;
    EXPECT_STREQ(lab.getClassName(), "com/brevant/varq/advancedprocessing/colorspaces/CIELAB");
    CoreScope scope;
    EXPECT_STREQ(scope.getClassName(), "com/brevant/varq/coreprocessing/CoreScope");
}

// Follows the number of registrations of one Java object. Every wrapper bound to it holds one, so
// the count goes from 2 (a and copy) through an unchanged 2 after self-assignment to 1 once copy
// moves on to b's object. The raw reference in objectOfA stays usable throughout because a itself
// never lets go of the object.
TEST_F(Lifecycle, CopiesAndAssignmentsShareOneJavaObject) {
    ComplexNumber a(1, 2), b(3, 4);
    jobject objectOfA = a.getObject();
    {
        ComplexNumber copy(a);
        EXPECT_TRUE(sameObject(copy.getObject(), objectOfA));
        EXPECT_EQ(registrationsOf(objectOfA), 2);
        // The alias is a second name for a, so the assignment operator runs with its own object as
        // the source. It must neither add a registration nor lose one.
        ComplexNumber& alias = a;
        a = alias;  // self-assignment changes nothing
        EXPECT_EQ(registrationsOf(objectOfA), 2);
        // Assignment releases the target's previous object as well as taking the new one; without
        // that release, the count for a's object would stay at 2.
        copy = b;
        EXPECT_EQ(registrationsOf(objectOfA), 1);
    }
    // Assigning an unbound wrapper unbinds the target and releases its object.
    TimeDerivativeModel model(1, 4), unbound;
    // Copying an unbound wrapper must not create a Java object: the copy is unbound as well.
    TimeDerivativeModel unboundCopy(unbound);
    EXPECT_TRUE(unboundCopy.isWrappedObjectNull());
    model = unbound;
    EXPECT_TRUE(model.isWrappedObjectNull());

    // A colour space copied from a bound one holds the source's object, not a descriptor of its own.
    DoubleArray none;
    XYZColor xyz(1, 2, 3);
    XYZColor* copy = XYZColor_Create_2(&xyz);
    EXPECT_TRUE(sameObject(copy->getObject(), xyz.getObject()));
    // The 3 is the source's third constructor argument. A wrapper bound to a plain descriptor
    // answers 0.0 from its getters, so this value also shows that the copy reads the shared
    // object.
    EXPECT_DOUBLE_EQ(XYZColor_getZ(copy), 3.0);
    XYZColor_Destroy(copy);
    // A null source gives a null result, so there is nothing to destroy.
    EXPECT_EQ(XYZColor_Create_2(nullptr), nullptr);
    // The source still answers after its copy was destroyed, since the copy gave up only its own
    // hold on the shared object.
    EXPECT_DOUBLE_EQ(xyz.getZ(), 3.0);
}

// Covers null in each position: the object called on, the target of a result, an argument, and the
// pointer given to a destroy function. Calls without a checkable result pass by returning
// normally.
TEST_F(Lifecycle, FlatFunctionsAcceptNullPointers) {
    DoubleArray out = doubles({1});
    // The same array serves as input and target. With no object to call on, the target is left
    // alone and keeps its single element.
    CoreScope_processSpectrum_1(nullptr, &out, &out);
    EXPECT_EQ(out.getLength(), 1);
    // For a real object 4 choose 2 would be 6, so 0 can only be the answer for the null pointer.
    EXPECT_EQ(NumericalMethods_computeCombinations(nullptr, 4, 2), 0);
    EXPECT_EQ(CIEConstants_getNumberOfIlluminants(nullptr), 0);
    CIEConstants* constants = CIEConstants_Create();
    CIEConstants_getIlluminants(constants, nullptr);
    CIEConstants_getIlluminant(constants, nullptr, nullptr);
    CIEIlluminant* result = CIEIlluminant_Create();
    CIEConstants_getIlluminant(constants, nullptr, result);  // a null name crosses as a Java null
    EXPECT_TRUE(result->isWrappedObjectNull());
    CIEIlluminant_Destroy(result);
    CIEConstants_Destroy(constants);
    // Each lambda has a type of its own. The unary plus turns them into plain function pointers of
    // one common type, which the braced list needs for the loop to compile.
    for (auto destroy : {+[] { CoreScope_Destroy(nullptr); }, +[] { CIEColor_Destroy(nullptr); },
                         +[] { ColorSpaceValueArray_Destroy(nullptr); }, +[] { DoubleList_Destroy(nullptr); }})
        destroy();
}

// Takes an object array through its three sources: pointers handed in by the caller, a Java array
// returned by a look-up, and a Java call that throws. Elements are wrappers sharing the Java
// objects, so identity is compared as well as values.
TEST_F(Lifecycle, ResultArraysOfEveryKindHoldWrappersOfTheJavaElements) {
    CIEConstants constants;
    CIETestColorSample own;
    JString ownName = bvx::testing::jstring("own");
    DoubleArray wl = doubles({400, 500}), reflectance = doubles({0.2, 0.4});
    own.setValues(14, ownName, wl, reflectance);
    CIETestColorSampleArray* copy = CIETestColorSampleArray_Create();
    // A void* carries no type, so nothing checks the elements: they have to point to the wrapper
    // class that the array is made for.
    void* pointers[2] = {&own, nullptr};  // the flat functions take void**
    CIETestColorSampleArray_setObjects(copy, pointers, 2);
    // A null pointer keeps its place: the length is 2, and index 1 holds an unbound wrapper, so
    // later elements would not shift.
    ASSERT_EQ(CIETestColorSampleArray_getLength(copy), 2);
    EXPECT_TRUE(sameObject(copy->getObjects()[0].getObject(), own.getObject()));
    EXPECT_EQ(CIETestColorSample_getSampleNumber(&copy->getObjects()[0]), 14);
    EXPECT_TRUE(copy->getObjects()[1].isWrappedObjectNull());
    // The array owns its wrappers but not the pointers it was given; own is a local variable and
    // must outlive this call untouched.
    CIETestColorSampleArray_Destroy(copy);
    // Descriptors have the JNI form with a leading L and a closing semicolon, unlike getClassName,
    // which gives the bare path. They are static, so no array is needed to ask for them.
    EXPECT_STREQ(CIETestColorSampleArray::getClassDescriptor(), "Lcom/brevant/varq/constants/CIETestColorSample;");
    EXPECT_STREQ(ColorSpaceValueArray::getClassDescriptor(),
                 "Lcom/brevant/varq/advancedprocessing/colorspaces/ColorSpaceValue;");
    EXPECT_STREQ(SpectrumPeakArray::getClassDescriptor(), "Lcom/brevant/varq/advancedprocessing/SpectrumPeak;");
    EXPECT_STREQ(CIEIlluminantArray::getClassDescriptor(), "Lcom/brevant/varq/constants/CIEIlluminant;");
    EXPECT_STREQ(CIEObserverArray::getClassDescriptor(), "Lcom/brevant/varq/constants/CIEObserver;");

    // A Java failure where an object array is expected gives an empty array.
    CIEIlluminantArray* illuminants = CIEIlluminantArray_Create();
    CIEConstants_getIlluminants(&constants, illuminants);
    EXPECT_EQ(CIEIlluminantArray_getLength(illuminants), 3);
    CorrelatedColorTemperature cct;
    // The throwing answer is set by method name and has to be in place before the call on the next
    // line.
    bvx::testing::standinAnswerThrowing("getColorSpaceValues", true);
    EXPECT_EQ(cct.getColorSpaceValues().getLength(), 0);
    CIEIlluminant* element = CIEIlluminant_Create();
    // Index 2 is the last of the three illuminants, which come in the order A, D65, E. The element
    // is bound to a wrapper of the caller's, destroyed separately from the array.
    CIEIlluminantArray_getElementAt(illuminants, 2, element);
    JString name;
    Illuminant_getShortDescription(element, &name);
    EXPECT_EQ(text(name), "E");
    CIEIlluminant_Destroy(element);
    CIEIlluminantArray_Destroy(illuminants);
}

TEST(VarqThreads, OperationsLeaveTheThreadAsTheirKindSays) {
    std::vector<BaseJavaClass*> made;  // destroyed afterwards: a destructor leaves the thread attached
    // Only stores the pointer, which moves the destructor past the measurement and keeps it from
    // changing the state being checked.
    auto keep = [&](BaseJavaClass* w) { made.push_back(w); };
    // These are made before the table runs, so the Java calls of their own constructors don't
    // count towards any row.
    DoubleArray four = doubles({1, 2, 3, 4});
    ComplexNumber source(1, 1);
    CIEConstants constants;
    const auto A = Attachment::Attached, D = Attachment::Detached;
    // Each row names an action, runs it, and lists the expected state of the thread for three
    // situations. The last row makes no Java call and so ends as it began, which shows the
    // starting states: D, A, A. Plain operations end D, D, A, detaching in the second situation
    // but not in the third, while constructors that make or look for a Java object of their own
    // class leave the thread attached in all three.
    bvx::testing::expectThreadEndings({
        {"CoreBase_Create", [&] { keep(CoreBase_Create()); }, D, D, A},
        {"CoreScope_Create", [&] { keep(CoreScope_Create()); }, A, A, A},
        {"CIEColor_Create", [&] { keep(CIEColor_Create()); }, A, A, A},
        {"SpectrumPeak_Create", [&] { keep(SpectrumPeak_Create()); }, A, A, A},
        {"ComplexNumber_Create_1", [&] { keep(ComplexNumber_Create_1(1, 2)); }, A, A, A},
        {"ComplexNumber_Create_2 (copy)", [&] { keep(ComplexNumber_Create_2(&source)); }, D, D, A},
        {"CoreBase_verifyArrays_2 on an unbound CoreBase", [&] {
             CoreBase* base = CoreBase_Create();
             // The last step in this row that can affect the thread: even without a Java object to
             // call on, it has to end like any other operation.
             CoreBase_verifyArrays_2(base, &four, &four);
             keep(base);
         }, D, D, A},
        {"an operation", [&] { source.getMagnitude(); }, D, D, A},
        {"an assignment", [&] { source = source; }, D, D, A},
        {"an operation with an object result", [&] { keep(new CIEObserver(constants.getCIEObserverByIndex(0))); },
         D, D, A},
        {"an array made and destroyed empty (no Java call)",
         [&] { SpectrumPeakArray_Destroy(SpectrumPeakArray_Create()); }, D, A, A},
    });
    for (BaseJavaClass* w : made) delete w;
}

}  // namespace
