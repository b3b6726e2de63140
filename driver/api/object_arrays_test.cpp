// The typed object arrays of the driver, all eleven through their flat functions: empty arrays,
// elements sharing the Java objects of the wrappers they were made from, elements handed out that
// outlive the array, refilling from the array's own elements, and no reference left behind.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "JavaInspector.h"
#include "JavaValues.h"
#include "Kalvador_classes.h"
#include "Kalvador_flat.h"

namespace {

using bvx::testing::isInstanceOf;
using bvx::testing::liveReferences;
using bvx::testing::newJavaObject;
using bvx::testing::registrationsOf;
using bvx::testing::sameObject;
using bvx::testing::standinInstance;

// The flat functions of one array class and of its element class.
template <class A, class T>
struct ArrayFlat {
    // The order of these pointers is the order in which ARRAY_FLAT lists the functions, because
    // the macro fills the struct by position. Change both together.
    A* (*create)();
    // Takes a list of pointers to wrappers, which need not lie next to each other, and the number
    // of them. The array's own members take a pointer to adjacent wrappers instead.
    A* (*create1)(T**, int);
    void (*destroy)(A*);
    int (*getLength)(A*);
    void (*setObjects)(A*, T**, int);
    void (*getElementAt)(A*, int, T*);
    // Returns how many wrappers it made and stored in the list. They belong to the caller, who
    // destroys each with destroyElement.
    int (*copyObjectsInto)(A*, T**, int);
    T* (*createElement)();
    void (*destroyElement)(T*);
};
// Pastes both class names onto the function names: for LaserArray and Laser it reads
// LaserArray_Create through LaserArray_copyObjectsInto, then Laser_Create and Laser_Destroy.
#define ARRAY_FLAT(A, T)                                                                                      \
    ArrayFlat<A, T> {                                                                                         \
        A##_Create, A##_Create_1, A##_Destroy, A##_getLength, A##_setObjects, A##_getElementAt,               \
            A##_copyObjectsInto, T##_Create, T##_Destroy                                                      \
    }

using bvx::testing::floatValue;
using bvx::testing::intValue;
using bvx::testing::nullValue;

// Makes the i-th Java element of a test (a new global reference that a wrapper adopts).
using JavaMaker = std::function<jobject(int i)>;

// The index is ignored, but each call constructs a new Java object, so the elements still differ
// in identity. The lambda keeps only the pointers to the two names, so they have to stay valid as
// long as the maker; string literals do.
JavaMaker madeBy(const char* className, const char* signature = "()V") {
    return [=](int) { return newJavaObject(className, signature, {}); };
}
// Passes the index to the constructor, so the three elements are built from 0, 1 and 2.
JavaMaker withIntArgument(const char* className) {
    return [=](int i) { return newJavaObject(className, "(I)V", {intValue(i)}); };
}
// For constructors taking two ints and a float: the index comes first, then the fixed values 2 and
// 0.5.
JavaMaker sample(const char* className) {
    return [=](int i) { return newJavaObject(className, "(IIF)V", {intValue(i), intValue(2), floatValue(0.5f)}); };
}
// For classes whose instance comes from the test support and not from a constructor call here.
JavaMaker standin(const char* className) {
    return [=](int) { return standinInstance(className); };
}
JavaMaker proxyDevice() { return madeBy("standin/fixture/ProxyDevice"); }

// Any wrapper type is accepted because the pointer converts to the common base BaseJavaClass.
template <class T>
bool unbound(T* wrapper) {
    return BaseJavaClass_isWrappedObjectNull(wrapper) == 1;
}

// Every behaviour of one array class, through its flat functions.
template <class A, class T>
void checkArray(const ArrayFlat<A, T>& f, const char* descriptor, const JavaMaker& make) {
    // Strips the leading L and the closing semicolon to get the name that the instance check
    // takes: a descriptor of n characters gives the n - 2 characters from index 1, so "La/B;"
    // becomes "a/B".
    const std::string elementClass = std::string(descriptor).substr(1, std::string(descriptor).size() - 2);
    // Counted before anything is made. The block below ends before the second count, so that the
    // local copy of the array is destroyed by then as well.
    int baseline = liveReferences();
    {
        EXPECT_STREQ(A::getClassDescriptor(), descriptor);
        T* made[3];
        for (int i = 0; i < 3; ++i) {
            made[i] = f.createElement();
            // The wrapper adopts the new global reference, so destroying the wrapper at the end is
            // what releases it.
            made[i]->setObjectFirstTime(make(i));
            // A fatal failure leaves only this function: the remaining array classes are still
            // checked, each against a baseline of its own.
            ASSERT_FALSE(unbound(made[i]));
        }
        // Reads the Java object through the original wrapper, so the three wrappers must stay
        // alive until the last comparison below.
        auto javaOf = [&](int i) { return made[i]->getObject(); };

        // Empty arrays, however they were made.
        A* empty = f.create();
        A* none = f.create1(made, 0);
        // A null list counts as empty whatever the count says; the 3 must not lead to a read
        // through the null pointer.
        A* noList = f.create1(nullptr, 3);
        for (A* a : {empty, none, noList}) {
            EXPECT_EQ(f.getLength(a), 0);
            EXPECT_EQ(a->getObjects(), nullptr);
        }
        T* out[5] = {};
        EXPECT_EQ(f.copyObjectsInto(empty, out, 5), 0);

        // Three elements share the Java objects of the three wrappers; each is registered on its own.
        A* three = f.create1(made, 3);
        ASSERT_EQ(f.getLength(three), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(sameObject(three->getObjects()[i].getObject(), javaOf(i))) << i;
            // One registration is the original wrapper's, the other is the array element's.
            EXPECT_EQ(registrationsOf(javaOf(i)), 2) << i;
            EXPECT_TRUE(isInstanceOf(three->getObjects()[i].getObject(), elementClass.c_str())) << i;
        }

        // At most `count` new wrappers, never more than the array holds.
        for (auto [count, expected] : {std::pair{10, 3}, std::pair{2, 2}, std::pair{0, 0}, std::pair{-1, 0}}) {
            int n = f.copyObjectsInto(three, out, count);
            EXPECT_EQ(n, expected) << "count " << count;
            for (int i = 0; i < n; ++i) {
                EXPECT_TRUE(sameObject(out[i]->getObject(), javaOf(i)));
                // The wrappers are destroyed in each round; left alive they would add to the
                // registrations and references counted further down.
                f.destroyElement(out[i]);
            }
        }
        EXPECT_EQ(f.copyObjectsInto(three, nullptr, 3), 0);
        EXPECT_EQ(f.copyObjectsInto(nullptr, out, 3), 0);

        // The caller's element is bound to the element's Java object; outside the array it is unbound.
        T* element = f.createElement();
        f.getElementAt(three, 1, element);
        EXPECT_TRUE(sameObject(element->getObject(), javaOf(1)));
        // Each round binds the element again first. Otherwise index -1 would meet an element
        // already unbound by index 3 and would prove nothing.
        for (int outside : {3, -1}) {
            f.getElementAt(three, 1, element);
            f.getElementAt(three, outside, element);
            EXPECT_TRUE(unbound(element)) << outside;
        }
        EXPECT_TRUE(three->getElementAt(7).isWrappedObjectNull());
        // A null array or a null out element has only to be tolerated; there is no result to
        // compare.
        f.getElementAt(nullptr, 0, element);
        f.getElementAt(three, 0, nullptr);

        // Refilled from its own elements, through the flat function and the member, it keeps them.
        T* own[3] = {&three->getObjects()[0], &three->getObjects()[1], &three->getObjects()[2]};
        f.setObjects(three, own, 3);
        three->setObjects(three->getObjects(), 3);
        // Self-assignment, written through a reference. It must keep the elements just as the two
        // refills do.
        A& alias = *three;
        *three = alias;
        ASSERT_EQ(f.getLength(three), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(sameObject(three->getObjects()[i].getObject(), javaOf(i))) << i;
            // Still 2 after three refills: a lost registration would give 1 here, and one left
            // behind by a refill would give 3 or more.
            EXPECT_EQ(registrationsOf(javaOf(i)), 2) << i;
        }

        // A copy has elements of its own; a missing wrapper gives an unbound element.
        A copy(*three);
        // The original wrapper, the element of the first array and the element of the copy make
        // three.
        EXPECT_EQ(registrationsOf(javaOf(2)), 3);
        // The null entry keeps its place: the length is 2 and the second element is unbound, so
        // indexes in the list and in the array still agree.
        T* withGap[2] = {made[2], nullptr};
        f.setObjects(&copy, withGap, 2);
        ASSERT_EQ(copy.getLength(), 2);
        EXPECT_TRUE(sameObject(copy.getObjects()[0].getObject(), javaOf(2)));
        EXPECT_TRUE(copy.getObjects()[1].isWrappedObjectNull());
        // A count of 0 empties the array even with a valid list, and an empty array has no storage
        // to point to.
        f.setObjects(&copy, made, 0);
        EXPECT_EQ(copy.getLength(), 0);
        EXPECT_EQ(copy.getObjects(), nullptr);

        // An element handed out outlives the array.
        T* kept = nullptr;
        // The address of a single pointer serves as a list of one.
        ASSERT_EQ(f.copyObjectsInto(three, &kept, 1), 1);
        // Before this the first Java object has three registrations: the original wrapper, the
        // array's element and the kept one. The copy was emptied above and adds none.
        f.destroy(three);
        EXPECT_TRUE(sameObject(kept->getObject(), javaOf(0)));
        EXPECT_EQ(registrationsOf(javaOf(0)), 2);  // the caller's wrapper and the kept element

        f.destroyElement(kept);
        f.destroyElement(element);
        for (A* a : {empty, none, noList}) f.destroy(a);
        f.destroy(nullptr);
        // The originals go last, since the checks above read the Java objects through them.
        for (T* t : made) f.destroyElement(t);
    }
    EXPECT_EQ(liveReferences(), baseline);
}

// Wraps each check in a function without arguments, because every array class makes checkArray a
// different type and they could not share one table otherwise.
struct ArrayCase {
    const char* name;
    std::function<void()> check;
};

TEST(ObjectArrays, EveryArrayClassHoldsSharesAndHandsOutItsElements) {
    const std::vector<ArrayCase> cases = {
        {"CoefficientsArray",
         [] {
             checkArray(ARRAY_FLAT(CoefficientsArray, Coefficients), "Lcom/brevant/kalvador/spectrometer/Coefficients;",
                        madeBy("com/brevant/kalvador/spectrometer/Coefficients"));
         }},
        {"ExternalTriggerModeArray",
         [] {
             checkArray(ARRAY_FLAT(ExternalTriggerModeArray, ExternalTriggerMode),
                        "Lcom/brevant/kalvador/constants/ExternalTriggerMode;",
                        withIntArgument("com/brevant/kalvador/constants/ExternalTriggerMode"));
         }},
        {"GUIProviderArray",
         [] {
             checkArray(ARRAY_FLAT(GUIProviderArray, GUIProvider), "Lcom/brevant/kalvador/interfaces/GUIProvider;",
                        standin("com/brevant/kalvador/interfaces/GUIProvider"));
         }},
        {"LoxaCurrentSampleArray",
         [] {
             checkArray(ARRAY_FLAT(LoxaCurrentSampleArray, LoxaCurrentSample),
                        "Lcom/brevant/kalvador/features/loxa/LoxaCurrentSample;",
                        sample("com/brevant/kalvador/features/loxa/LoxaCurrentSample"));
         }},
        {"LoxaVoltageSampleArray",
         [] {
             checkArray(ARRAY_FLAT(LoxaVoltageSampleArray, LoxaVoltageSample),
                        "Lcom/brevant/kalvador/features/loxa/LoxaVoltageSample;",
                        sample("com/brevant/kalvador/features/loxa/LoxaVoltageSample"));
         }},
        {"LaserArray",
         [] {
             checkArray(ARRAY_FLAT(LaserArray, Laser),
                        "Lcom/brevant/kalvador/spectrometer/dxvraman/ramanspectrometer/Laser;",
                        standin("com/brevant/kalvador/spectrometer/dxvraman/ramanspectrometer/Laser"));
         }},
        {"KMTTriggerModeArray",
         [] {
             checkArray(ARRAY_FLAT(KMTTriggerModeArray, KMTTriggerMode),
                        "Lcom/brevant/kalvador/spectrometer/kmt/KMTTriggerMode;",
                        withIntArgument("com/brevant/kalvador/spectrometer/kmt/KMTTriggerMode"));
         }},
        {"SpectrometerArray",
         [] {
             // The fixture device stands in for the element; it passes the instance check because
             // its Java class is also a Spectrometer.
             checkArray(ARRAY_FLAT(SpectrometerArray, Spectrometer), "Lcom/brevant/kalvador/spectrometer/Spectrometer;",
                        proxyDevice());
         }},
        {"SpectrometerChannelArray",
         [] {
             checkArray(ARRAY_FLAT(SpectrometerChannelArray, SpectrometerChannel),
                        "Lcom/brevant/kalvador/spectrometer/SpectrometerChannel;", [](int i) {
                            // The constructor takes a spectrometer, coefficients and a channel
                            // number; the first two are null and the index is the number.
                            return newJavaObject("com/brevant/kalvador/spectrometer/SpectrometerChannel",
                                                 "(Lcom/brevant/kalvador/spectrometer/Spectrometer;"
                                                 "Lcom/brevant/kalvador/spectrometer/Coefficients;I)V",
                                                 {nullValue(), nullValue(), intValue(i)});
                        });
         }},
        {"SpectrometerPlugInArray",
         [] {
             checkArray(ARRAY_FLAT(SpectrometerPlugInArray, SpectrometerPlugIn),
                        "Lcom/brevant/kalvador/plugin/SpectrometerPlugIn;",
                        standin("com/brevant/kalvador/plugin/SpectrometerPlugIn"));
         }},
        {"USBSpectrometerArray",
         [] {
             checkArray(ARRAY_FLAT(USBSpectrometerArray, USBSpectrometer),
                        "Lcom/brevant/kalvador/spectrometer/USBSpectrometer;", proxyDevice());
         }},
    };
    for (const ArrayCase& c : cases) {
        // The checks share one template, so a failure's line number does not tell the class; the
        // trace adds its name.
        SCOPED_TRACE(c.name);
        c.check();
    }
}

TEST(ObjectArrays, ArraysOfABaseClassTakeDerivedWrappers) {
    int baseline = liveReferences();
    {
        USBSpectrometer* devices[2] = {USBSpectrometer_Create(), USBSpectrometer_Create()};
        for (USBSpectrometer* d : devices) d->setObjectFirstTime(newJavaObject("standin/fixture/ProxyDevice", "()V", {}));
        // Each pointer is converted on its own: a USBSpectrometer* becomes a Spectrometer*, but a
        // list of the one is not a list of the other in C++.
        Spectrometer* asSpectrometers[2] = {devices[0], devices[1]};

        SpectrometerArray* spectrometers = SpectrometerArray_Create_1(asSpectrometers, 2);
        ASSERT_EQ(SpectrometerArray_getLength(spectrometers), 2);
        Spectrometer element;
        SpectrometerArray_getElementAt(spectrometers, 1, &element);
        EXPECT_TRUE(sameObject(element.getObject(), devices[1]->getObject()));

        // A USB spectrometer array's element fills a wrapper of the base class too.
        USBSpectrometerArray usbSpectrometers(*devices, 1);
        Spectrometer* out = nullptr;
        // The copy function needs a list of USBSpectrometer pointers, so the result lands here
        // first and is then converted to the base pointer.
        USBSpectrometer* usbOut = nullptr;
        ASSERT_EQ(USBSpectrometerArray_copyObjectsInto(&usbSpectrometers, &usbOut, 1), 1);
        out = usbOut;
        // Refills an array of two with a single element, the first device.
        SpectrometerArray_setObjects(spectrometers, &out, 1);
        EXPECT_TRUE(sameObject(spectrometers->getObjects()[0].getObject(), devices[0]->getObject()));

        // The base pointer names this same wrapper, so it is destroyed once, through its own
        // class's function.
        USBSpectrometer_Destroy(usbOut);
        SpectrometerArray_Destroy(spectrometers);
        for (USBSpectrometer* d : devices) USBSpectrometer_Destroy(d);

        // A KMT trigger mode is a trigger mode: its base's constants and members answer for it.
        KMTTriggerMode kmt;
        EXPECT_EQ(kmt.isWrappedObjectNull(), 1);
        // The constant can be read while the wrapper is still unbound.
        EXPECT_EQ(kmt.EXTERNAL_TRIGGER_HARDWARE, 3);
        kmt.setObjectFirstTime(newJavaObject("com/brevant/kalvador/spectrometer/kmt/KMTTriggerMode", "(I)V", {intValue(3)}));
        // The derived wrapper is passed as a pointer to its base with a count of 1. With more, the
        // array would step by the size of the base class, which need not match that of the derived
        // one.
        ExternalTriggerModeArray modes(&kmt, 1);
        EXPECT_EQ(modes.getElementAt(0).getExternalTriggerMode(), 3);
        EXPECT_EQ(kmt.getExternalTriggerMode(), 3);
    }
    EXPECT_EQ(liveReferences(), baseline);
}

TEST(ObjectArrays, OperationsLeaveTheThreadAsTheirKindSays) {
    using bvx::testing::Attachment;
    USBSpectrometer device;
    device.setObjectFirstTime(newJavaObject("standin/fixture/ProxyDevice", "()V", {}));
    // The optional lets each array be constructed in place inside the operation under test. No
    // temporary array is destroyed there, which would leave the thread attached and hide the real
    // ending.
    std::vector<std::optional<SpectrometerArray>> arrays;
    // Five of the cases add an array, and three threads each make 15, within the 16 reserved. A
    // vector that had to grow would move its arrays and destroy the old ones on the thread being
    // tested.
    arrays.reserve(16);  // each case runs on three threads; the arrays outlive them
    // Adds a slot, constructs an empty array in it and returns its address, so the cases that use
    // it include a default construction.
    auto keep = [&] { return &arrays.emplace_back().emplace(); };
    SpectrometerArray source(&device, 1);

    std::vector<BaseJavaClass*> elements;  // destroyed afterwards: a destructor leaves the thread attached

    // The three letters of a case are the expected endings of its three threads, in order.
    const auto A = Attachment::Attached, D = Attachment::Detached;
    bvx::testing::expectThreadEndings({
        {"Spectrometer_Create (an abstract base)", [&] { elements.push_back(Spectrometer_Create()); }, D, D, A},
        {"USBSpectrometer_Create", [&] { elements.push_back(USBSpectrometer_Create()); }, D, D, A},
        {"SpectrometerChannel_Create", [&] { elements.push_back(SpectrometerChannel_Create()); }, A, A, A},
        {"KMTTriggerMode_Create", [&] { elements.push_back(KMTTriggerMode_Create()); }, A, A, A},
        {"the default constructor", [&] { keep(); }, D, A, A},
        {"the constructor from elements", [&] { arrays.emplace_back().emplace(&device, 1); }, A, A, A},
        {"the copy constructor", [&] { arrays.emplace_back().emplace(source); }, A, A, A},
        {"setObjects", [&] { keep()->setObjects(&device, 1); }, A, A, A},
        {"an assignment", [&] { *keep() = source; }, A, A, A},
    });
    // The wrappers have a class but no Java object, the abstract base included. They are deleted
    // through the base pointer, which needs a virtual destructor in BaseJavaClass.
    for (BaseJavaClass* e : elements) {
        EXPECT_EQ(e->isWrappedObjectNull(), 1);
        EXPECT_NE(e->getClass(), nullptr);
        delete e;
    }
}

}  // namespace
