// The spectrum value classes and the spectrometer and channel information classes over their
// Java stand-ins: which constructors make a Java object, the flat constructor numbering, arrays
// crossing as copies, the values a long constructor fixes, and a derived class answering its bases'
// members through its own Java object.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DriverTypesForTests.h"
#include "JavaInspector.h"
#include "Kalvador_classes.h"
#include "Kalvador_flat.h"
#include "RecorderTest.h"
#include "Vector.h"

namespace {

using bvx::testing::arrayOf;
using bvx::testing::boundTo;
using bvx::testing::jstring;
using bvx::testing::newGlobalString;
using bvx::testing::registrationsOf;
using bvx::testing::sameObject;
using bvx::testing::text;
using bvx::testing::values;
using Values = std::vector<double>;

// Fails the test when a test leaves a registered reference behind.
using SpectraTest = bvx::testing::RecorderTest;

// A Java spectrometer description: firmware "1.4.2", 2 channels, serial "QX-1001", maximum intensity
// 65535.5 and integration times 1000..60000000 us in steps of 10 from a base of 1.
jobject newSpectrometerInfo() {
    // Both strings are global references owned by this function. They can be released right after
    // the constructor call, because the Java object then keeps its own hold on the two strings.
    jobject firmware = newGlobalString("1.4.2");
    jobject serial = newGlobalString("QX-1001");
    using bvx::testing::intValue;
    using bvx::testing::objectValue;
    // The argument list must follow the constructor descriptor position by position: String, int,
    // String, double and then four ints for minimum, maximum, step and base. An added parameter
    // has to change in both places.
    jobject info = bvx::testing::newJavaObject(
        "com/brevant/kalvador/spectra/SpectrometerInfo", "(Ljava/lang/String;ILjava/lang/String;DIIII)V",
        {objectValue(firmware), intValue(2), objectValue(serial), bvx::testing::doubleValue(65535.5), intValue(1000),
         intValue(60000000), intValue(10), intValue(1)});
    bvx::testing::deleteGlobal(firmware);
    bvx::testing::deleteGlobal(serial);
    // The reference passes to the caller. The tests below hand it straight to boundTo, so that a
    // wrapper takes it over.
    return info;
}

// Whether element `index` of a Java vector is the wrapper's Java object (null for an unbound one).
bool elementIs(Vector& vector, int index, BaseJavaClass& wrapper) {
    // The comparison goes through IsSameObject because the reference that get returns need not
    // have the same pointer value as the wrapper's own, even for one Java object. Two nulls also
    // count as the same, which is how an unbound wrapper matches a null element. The exception
    // check follows the call directly, since get throws for an index outside the vector.
    return bvx::testing::withJava([&](JNIEnv* env) {
        jclass cls = env->FindClass("java/util/Vector");
        jobject element = env->CallObjectMethod(vector.getObject(), env->GetMethodID(cls, "get", "(I)Ljava/lang/Object;"), index);
        bvx::testing::checkJava(env, "Vector.get");
        return env->IsSameObject(element, wrapper.getObject()) == JNI_TRUE;
    });
}

// ---- Spectrum ----

TEST_F(SpectraTest, OnlyTheArgumentConstructorsOfASpectrumMakeAJavaSpectrum) {
    // The flat constructor without a number answers a real native wrapper with no Java object
    // behind it. Its members still may be called: the array comes back empty, and even a size of 0
    // by 0 is answered with 0.
    Spectrum* unbound = Spectrum_Create();
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(unbound), 1);
    DoubleArray* out = DoubleArray_Create();
    Spectrum_getSpectrum(unbound, out);
    EXPECT_EQ(DoubleArray_getLength(out), 0);
    EXPECT_EQ(Spectrum_isOfSize(unbound, 0, 0), 0);

    // Four pixels and two dark pixels. Asking for (2, 4) as well shows that the two counts are not
    // swapped on their way to Java.
    Spectrum* sized = Spectrum_Create_1(4, 2);
    EXPECT_EQ(Spectrum_isOfSize(sized, 4, 2), 1);
    EXPECT_EQ(Spectrum_isOfSize(sized, 2, 4), 0);
    Spectrum_getSpectrum(sized, out);
    // Nothing has been stored yet, so the four pixels are the zeros that a new Java double array
    // starts with.
    EXPECT_EQ(values(*out), Values(4, 0.0));
    EXPECT_EQ(Spectrum_getNumberOfDarkPixels(sized), 2);

    // 1e300 does not fit in a float, so a narrowing step anywhere on the way would turn it into
    // infinity and fail the comparison. The other values are exact in binary, which allows
    // comparing with equality.
    DoubleArray pixels = arrayOf<DoubleArray>({1.5, -2.25, 1e300, 4});
    DoubleArray dark = arrayOf<DoubleArray>({0.125, 7});
    Spectrum* filled = Spectrum_Create_2(&pixels, &dark);
    Spectrum_getSpectrum(filled, out);
    EXPECT_EQ(values(*out), values(pixels));
    // The same out array is used again. It held four pixels and must now hold just the two dark
    // values, so each call replaces the former contents and length.
    Spectrum_getDarkPixels(filled, out);
    EXPECT_EQ(values(*out), values(dark));
    // The spectrum made from arrays has 4 pixels and 2 dark pixels, the same sizes as the one made
    // from the counts (4, 2), although the contents differ.
    EXPECT_EQ(Spectrum_isSameSizeAs(filled, sized), 1);
    EXPECT_EQ(Spectrum_isSameSizeAs(filled, unbound), 0);  // an unbound spectrum passes Java null

    // Flags cross as integers where a value other than zero means true. The 2 set here therefore
    // reads back as 1, not as 2.
    Spectrum_setSaturated(filled, 2);
    EXPECT_EQ(Spectrum_isSaturated(filled), 1);
    Spectrum_setSaturated(filled, 0);
    EXPECT_EQ(Spectrum_isSaturated(filled), 0);

    // A copy shares the Java spectrum: a change through one is seen through the other.
    Spectrum copy(*filled);
    // Plain pointer equality is meant here: the copy holds the very same reference, which is more
    // than two references to one Java object.
    EXPECT_EQ(copy.getObject(), filled->getObject());
    copy.setSaturated(255);
    EXPECT_EQ(Spectrum_isSaturated(filled), 1);
    Spectrum_Destroy(filled);
    // The wrapper that made the Java spectrum is destroyed by now. The copy must still keep the
    // object alive, so destroying one of several sharing wrappers may not release the reference
    // for the rest.
    EXPECT_EQ(values(copy.getSpectrum()), values(pixels));

    for (Spectrum* s : {unbound, sized}) Spectrum_Destroy(s);
    // Destroying a null pointer is allowed and does nothing that the test could notice.
    Spectrum_Destroy(nullptr);
    DoubleArray_Destroy(out);
}

// The pixels are changed on the native side after each crossing and read again from Java. A
// wrapper that kept a pointer into shared storage would let these changes through.
TEST_F(SpectraTest, ArraysCrossAsCopiesInBothDirections) {
    DoubleArray pixels = arrayOf<DoubleArray>({10, 20, 30});
    DoubleArray dark;
    Spectrum spectrum(pixels, dark);

    DoubleArray read = spectrum.getSpectrum();
    read.getDoubleValues()[1] = -1;  // a changed result changes nothing in Java
    EXPECT_EQ(values(spectrum.getSpectrum()), Values({10, 20, 30}));
    // The array read before now holds 10, -1, 30 and is stored as it stands. The later change of
    // its last element to -2 stays native, so Java answers 10, -1, 30.
    spectrum.setSpectrum(read);
    read.getDoubleValues()[2] = -2;  // nor does a change of the argument after the call
    EXPECT_EQ(values(spectrum.getSpectrum()), Values({10, -1, 30}));
    DoubleArray none;
    // A DoubleArray that was never filled replaces the three pixels, and the spectrum then answers
    // an array of length 0.
    Spectrum_setSpectrum(&spectrum, &none);
    EXPECT_EQ(spectrum.getSpectrum().getLength(), 0);

    // The same rule for float arrays, through the flat functions. 3e38 lies just below the largest
    // float, and all three values are compared as floats, without rounding from a double.
    SpectrometerReconstruction reconstruction;
    FloatArray intensities = arrayOf<FloatArray>({0.5f, -1.25f, 3e38f});
    SpectrometerReconstruction_setIntensities(&reconstruction, &intensities);
    // This change comes after the call, so Java must still answer 0.5 for the first element and
    // not 9.
    intensities.getFloatValues()[0] = 9;
    FloatArray back;
    SpectrometerReconstruction_getIntensities(&reconstruction, &back);
    EXPECT_EQ(values(back), std::vector<float>({0.5f, -1.25f, 3e38f}));
}

// Unlike a Spectrum, a reconstruction is bound by its constructor without arguments, so its
// setters have an object to work on at once.
TEST_F(SpectraTest, AReconstructionIsMadeWithItsJavaObject) {
    SpectrometerReconstruction* r = SpectrometerReconstruction_Create();
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(r), 0);
    // The negative number shows that the sign survives, and 127 below is the largest value of a
    // signed byte. The 2 for the saturated flag is read back as 1.
    SpectrometerReconstruction_setAlgorithm(r, -7);
    SpectrometerReconstruction_setReconstructionType(r, 127);
    SpectrometerReconstruction_setSaturated(r, 2);
    EXPECT_EQ(SpectrometerReconstruction_getAlgorithm(r), -7);
    EXPECT_EQ(SpectrometerReconstruction_getReconstructionType(r), 127);
    EXPECT_EQ(SpectrometerReconstruction_isSaturated(r), 1);
    SpectrometerReconstruction_Destroy(r);
}

// ---- AnnotatedSpectrum ----

TEST_F(SpectraTest, AnAnnotatedSpectrumAnswersWhatItWasMadeWith) {
    DoubleArray pixels = arrayOf<DoubleArray>({100, 200.5});
    DoubleArray wavelengths = arrayOf<DoubleArray>({400.25, 401.5});
    // The time stamp has a Java object of its own, which the spectrum is given by reference. The
    // test later looks for this object and not for an equal time.
    HighResTimeStamp taken(1700000000123LL, 5e9);
    JString serial = jstring("QX-1001");
    // The name has a letter outside ASCII, so it comes back unchanged only if the text is encoded
    // and decoded consistently on both sides.
    JString user = jstring("Zoë");
    // The many integer arguments are told apart by their values: boxcar width 3 and scan count 8
    // would fail if swapped, and channel -1 keeps its sign. The flags given as 2 and 255 must read
    // back as 1.
    AnnotatedSpectrum* s = AnnotatedSpectrum_Create_1(&pixels, &wavelengths, 2, 150000, 0, &taken, 3, 8, 255, 0, 1,
                                                      1, &serial, -1, &user);
    ASSERT_EQ(BaseJavaClass_isWrappedObjectNull(s), 0);

    DoubleArray a;
    JString t;
    HighResTimeStamp when;
    AnnotatedSpectrum_getPixelValues(s, &a);
    EXPECT_EQ(values(a), values(pixels));
    AnnotatedSpectrum_getChannelWavelengths(s, &a);
    EXPECT_EQ(values(a), values(wavelengths));
    EXPECT_EQ(AnnotatedSpectrum_isSaturated(s), 1);
    EXPECT_EQ(AnnotatedSpectrum_getIntegrationTime(s), 150000);
    EXPECT_EQ(AnnotatedSpectrum_isStrobeEnabled(s), 0);
    AnnotatedSpectrum_getAcquisitionTime(s, &when);
    // The getter binds the out wrapper to the time stamp passed in. sameObject is used because the
    // two wrappers may hold different references to that one object.
    EXPECT_TRUE(sameObject(when.getObject(), taken.getObject()));
    EXPECT_EQ(AnnotatedSpectrum_getBoxcarWidth(s), 3);
    EXPECT_EQ(AnnotatedSpectrum_getScansToAverage(s), 8);
    EXPECT_EQ(AnnotatedSpectrum_getCorrectForElectricalDark(s), 1);
    EXPECT_EQ(AnnotatedSpectrum_getCorrectForNonLinearity(s), 0);
    EXPECT_EQ(AnnotatedSpectrum_getCorrectForStrayLight(s), 1);
    AnnotatedSpectrum_getSpectrometerSerialNumber(s, &t);
    EXPECT_EQ(text(t), "QX-1001");
    EXPECT_EQ(AnnotatedSpectrum_getChannelNumber(s), -1);
    AnnotatedSpectrum_getUserName(s, &t);
    EXPECT_EQ(text(t), "Zoë");

    // Null Java values: no text and no values; the unbound spectrum answers defaults without Java.
    DoubleArray empty;
    JString unset;
    AnnotatedSpectrum missing(empty, empty, 0, 0, 0, when, 0, 0, 0, 0, 0, 0, unset, 0, unset);
    // The text helper answers this marker for a JString that has no text, which keeps a null
    // string apart from an empty one.
    EXPECT_EQ(text(missing.getUserName()), "<no text>");
    AnnotatedSpectrum* unbound = AnnotatedSpectrum_Create();
    EXPECT_EQ(AnnotatedSpectrum_getIntegrationTime(unbound), 0);
    // The out wrapper is still bound to the time stamp read earlier. The unbound spectrum has to
    // clear it, or the caller would take the old time for an answer.
    AnnotatedSpectrum_getAcquisitionTime(unbound, &when);
    EXPECT_EQ(when.isWrappedObjectNull(), 1);

    AnnotatedSpectrum_Destroy(unbound);
    AnnotatedSpectrum_Destroy(s);
}

// ---- SpectrometerInfo and the channel classes ----

TEST_F(SpectraTest, SpectrometerInfoMakesNoJavaObjectButCopiesABoundOne) {
    // Two ways to an unbound description: the plain constructor, and a copy of an unbound one. In
    // both cases the wrapper itself exists, and a getter answers zero.
    SpectrometerInfo* unbound = SpectrometerInfo_Create();
    SpectrometerInfo* copyOfUnbound = SpectrometerInfo_Create_1(unbound);
    for (SpectrometerInfo* i : {unbound, copyOfUnbound}) {
        EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(i), 1);
        EXPECT_EQ(SpectrometerInfo_getSpectrometerMaximumIntensity(i), 0.0);
    }
    // Copying from a null pointer gives a null pointer, not an unbound wrapper, so a caller of the
    // flat function has to be ready for either.
    EXPECT_EQ(SpectrometerInfo_Create_1(nullptr), nullptr);

    // No flat constructor makes a Java description, so the bound one is built through JNI and then
    // wrapped. It belongs to this scope and is left out of the list destroyed at the end.
    SpectrometerInfo bound = boundTo<SpectrometerInfo>(newSpectrometerInfo());
    SpectrometerInfo* copy = SpectrometerInfo_Create_1(&bound);
    // The copy shares the reference of its source. The facts read below are therefore those of the
    // one Java object made by newSpectrometerInfo.
    EXPECT_EQ(copy->getObject(), bound.getObject());
    EXPECT_EQ(text(copy->getSpectrometerFirmwareVersion()), "1.4.2");
    EXPECT_EQ(SpectrometerInfo_getSpectrometerNumberOfChannels(copy), 2);
    EXPECT_EQ(text(copy->getSpectrometerSerialNumber()), "QX-1001");
    EXPECT_EQ(SpectrometerInfo_getSpectrometerMaximumIntensity(copy), 65535.5);  // a double, the limits ints
    EXPECT_EQ(SpectrometerInfo_getSpectrometerMinimumIntegrationTime(copy), 1000);
    EXPECT_EQ(SpectrometerInfo_getSpectrometerMaximumIntegrationTime(copy), 60000000);
    EXPECT_EQ(SpectrometerInfo_getSpectrometerIntegrationTimeStep(copy), 10);
    EXPECT_EQ(SpectrometerInfo_getSpectrometerIntegrationTimeBase(copy), 1);

    for (SpectrometerInfo* i : {unbound, copyOfUnbound, copy}) SpectrometerInfo_Destroy(i);
}

// For this class number 1 copies the wrapper, number 2 makes a Java channel from a spectrometer
// alone, and number 3 makes one from the full list of values.
TEST_F(SpectraTest, ChannelInformationIsMadeByNumberedFlatConstructors) {
    SpectrometerInfo spectrometer = boundTo<SpectrometerInfo>(newSpectrometerInfo());
    DoubleArray wavelengths = arrayOf<DoubleArray>({500, 500.5, 501});
    Coefficients coefficients;

    SpectrometerChannelInfo* unbound = SpectrometerChannelInfo_Create();
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(unbound), 1);
    SpectrometerChannelInfo* ofSpectrometer = SpectrometerChannelInfo_Create_2(&spectrometer);
    // The pixel count of 2048 is passed on its own and is not taken from the wavelength array,
    // which has three elements here. The stability flag 2 and the interlock flag 255 both read
    // back as 1, and 785.125 is exact in binary.
    SpectrometerChannelInfo* full = SpectrometerChannelInfo_Create_3(&spectrometer, &wavelengths, 3, 2, &coefficients,
                                                                      785.125, 255, 2048, 18);
    SpectrometerChannelInfo* copy = SpectrometerChannelInfo_Create_1(full);
    EXPECT_EQ(copy->getObject(), full->getObject());
    // Both channels were made from the same spectrometer, yet each constructor call made a Java
    // object of its own.
    EXPECT_FALSE(sameObject(ofSpectrometer->getObject(), full->getObject()));

    // The spectrometer's facts answer through the channel's own Java object.
    EXPECT_EQ(SpectrometerInfo_getSpectrometerNumberOfChannels(ofSpectrometer), 2);
    EXPECT_EQ(text(full->getSpectrometerSerialNumber()), "QX-1001");

    DoubleArray a;
    // The values given to the full constructor are read through the copy, which works because both
    // wrappers reach the same Java channel.
    SpectrometerChannelInfo_getChannelWavelengths(copy, &a);
    EXPECT_EQ(values(a), values(wavelengths));
    EXPECT_EQ(SpectrometerChannelInfo_getChannelNumber(copy), 3);
    EXPECT_EQ(SpectrometerChannelInfo_isChannelStabilityScanEnabled(copy), 1);
    EXPECT_EQ(SpectrometerChannelInfo_getLaserWavelength(copy), 785.125);
    EXPECT_EQ(SpectrometerChannelInfo_isInterlock(copy), 1);
    EXPECT_EQ(SpectrometerChannelInfo_getNumberOfPixels(copy), 2048);
    EXPECT_EQ(SpectrometerChannelInfo_getNumberOfDarkPixels(copy), 18);

    // The coefficients are the Java object that was passed in, not a copy made on the native side.
    Coefficients* got = Coefficients_Create();
    SpectrometerChannelInfo_getChannelCoefficients(full, got);
    EXPECT_TRUE(sameObject(got->getObject(), coefficients.getObject()));
    Coefficients other;
    // Setting replaces the object held by the channel, so the getter now answers the second
    // Coefficients object and no longer the one from the constructor.
    SpectrometerChannelInfo_setChannelCoefficients(full, &other);
    EXPECT_TRUE(sameObject(full->getChannelCoefficients().getObject(), other.getObject()));
    // The wrapper still holds the coefficients read above, so this shows too that a null answer
    // releases an earlier binding and does not leave it in place.
    SpectrometerChannelInfo_getChannelCoefficients(ofSpectrometer, got);  // Java null: unbound
    EXPECT_EQ(got->isWrappedObjectNull(), 1);
    Coefficients_Destroy(got);

    // Setters, each read back.
    SpectrometerChannelInfo_setChannelNumber(full, -4);
    // The flag 7 is read back as 1 below. The other new values differ from those of the
    // constructor, so a setter that did nothing would be noticed.
    SpectrometerChannelInfo_setChannelExternalTriggerEnabled(full, 7);
    SpectrometerChannelInfo_setChannelStabilityScanEnabled(full, 0);
    SpectrometerChannelInfo_setLaserWavelength(full, 532.0625);
    SpectrometerChannelInfo_setInterlock(full, 0);
    DoubleArray shorter = arrayOf<DoubleArray>({1.5});
    // One wavelength replaces three. The channel accepts a length that agrees with neither the old
    // array nor its pixel count.
    SpectrometerChannelInfo_setChannelWavelengths(full, &shorter);
    EXPECT_EQ(full->getChannelNumber(), -4);
    EXPECT_EQ(full->isChannelExternalTriggerEnabled(), 1);
    EXPECT_EQ(full->isChannelStabilityScanEnabled(), 0);
    EXPECT_EQ(full->getLaserWavelength(), 532.0625);
    EXPECT_EQ(full->isInterlock(), 0);
    EXPECT_EQ(values(full->getChannelWavelengths()), values(shorter));

    // The full channel and its copy share a Java object but are two native wrappers, so each needs
    // its own destroy call.
    for (SpectrometerChannelInfo* c : {unbound, ofSpectrometer, full, copy}) SpectrometerChannelInfo_Destroy(c);
}

// Here number 1 takes a plain channel and builds a new Java object from it, while in the base
// class number 1 copies the wrapper. Numbers 2 to 4 take a spectrometer, and number 4 adds the
// module name.
TEST_F(SpectraTest, QivChannelInformationCallsAJavaConstructorWithEachFlatConstructor) {
    SpectrometerInfo spectrometer = boundTo<SpectrometerInfo>(newSpectrometerInfo());
    DoubleArray wavelengths = arrayOf<DoubleArray>({600, 601});
    Coefficients coefficients;
    JString module = jstring("UV module");
    // This channel carries number 5. The objects made below use 6 and 7, so the number read back
    // tells which constructor arguments an object came from.
    SpectrometerChannelInfo channel(spectrometer, wavelengths, 5, 0, coefficients, 0, 0, 1024, 8);

    SpectrometerChannelInfoQiv* unbound = SpectrometerChannelInfoQiv_Create();
    SpectrometerChannelInfoQiv* ofChannel = SpectrometerChannelInfoQiv_Create_1(&channel);  // not a copy
    SpectrometerChannelInfoQiv* ofSpectrometer = SpectrometerChannelInfoQiv_Create_2(&spectrometer);
    SpectrometerChannelInfoQiv* full =
        SpectrometerChannelInfoQiv_Create_3(&spectrometer, &wavelengths, 6, 1, &coefficients, 0, 0, 1024, 8);
    SpectrometerChannelInfoQiv* named =
        SpectrometerChannelInfoQiv_Create_4(&spectrometer, &wavelengths, 7, 1, &coefficients, 0, 0, 1024, 8, &module);

    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(unbound), 1);
    // A new object is expected although the source channel is bound. The next check makes sure
    // that it is of the derived Java class and not just another plain channel.
    EXPECT_FALSE(sameObject(ofChannel->getObject(), channel.getObject()));
    EXPECT_TRUE(bvx::testing::isInstanceOf(ofChannel->getObject(), "com/brevant/kalvador/spectra/SpectrometerChannelInfoQiv"));
    // Both bases' members work on the Qiv objects.
    EXPECT_EQ(SpectrometerChannelInfo_getChannelNumber(ofChannel), 5);
    EXPECT_EQ(SpectrometerInfo_getSpectrometerNumberOfChannels(ofSpectrometer), 2);
    EXPECT_EQ(SpectrometerChannelInfo_getChannelNumber(full), 6);
    EXPECT_EQ(SpectrometerChannelInfo_getChannelNumber(named), 7);
    // The module name is checked through the Java object's own text, where the channel number 7
    // and the name given to constructor number 4 appear together.
    EXPECT_EQ(bvx::testing::javaToString(named->getObject()), "Qiv channel 7 of module UV module");
    EXPECT_EQ(SpectrometerChannelInfo_getNumberOfPixels(named), 1024);

    for (SpectrometerChannelInfoQiv* q : {unbound, ofChannel, ofSpectrometer, full, named})
        SpectrometerChannelInfoQiv_Destroy(q);
}

// ---- KalvSpectrum ----

TEST_F(SpectraTest, AKalvSpectrumCarriesItsChannelAndSettings) {
    SpectrometerInfo spectrometer = boundTo<SpectrometerInfo>(newSpectrometerInfo());
    DoubleArray wavelengths = arrayOf<DoubleArray>({700, 701, 702});
    Coefficients coefficients;
    // Channel number 1, interlock on, three pixels and no dark pixels. The loop further down
    // expects these from each spectrum made with this channel.
    SpectrometerChannelInfo channel(spectrometer, wavelengths, 1, 0, coefficients, 0, 1, 3, 0);
    DoubleArray pixels = arrayOf<DoubleArray>({5, 6, 7});
    HighResTimeStamp taken;
    JString user = jstring("operator");

    KalvSpectrum* unbound = KalvSpectrum_Create();
    KalvSpectrum* ofChannel = KalvSpectrum_Create_2(&channel);
    // The flags take 2, 1, 0 and 255, so a stored 0 has to stay 0 while the rest become 1. Boxcar
    // width 4, scan count 16 and strobe delay 30 differ, so that a mixed up order shows.
    KalvSpectrum* full = KalvSpectrum_Create_3(&channel, &pixels, 2, 250000, &taken, 4, 16, 1, 0, 255, 1, 30, 1, &user);
    KalvSpectrum* copy = KalvSpectrum_Create_1(full);
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(unbound), 1);
    // Without a Java object the integration time is answered as 0, as for the other unbound
    // wrappers.
    EXPECT_EQ(KalvSpectrum_getIntegrationTime(unbound), 0);
    EXPECT_EQ(copy->getObject(), full->getObject());
    // A copy of a null pointer is again a null pointer, as with SpectrometerInfo.
    EXPECT_EQ(KalvSpectrum_Create_1(nullptr), nullptr);

    // The bases' members answer through the spectrum's own Java object.
    for (KalvSpectrum* k : {ofChannel, full}) {
        // The derived pointer converts to its base for the flat function, while the next lines
        // call inherited members directly. Both ways have to reach the same Java object.
        EXPECT_EQ(SpectrometerChannelInfo_getChannelNumber(k), 1);
        EXPECT_EQ(k->getNumberOfPixels(), 3);
        EXPECT_EQ(k->isInterlock(), 1);
        EXPECT_EQ(text(k->getSpectrometerFirmwareVersion()), "1.4.2");
    }

    DoubleArray a;
    JString t;
    HighResTimeStamp when;
    KalvSpectrum_getPixelValues(copy, &a);
    EXPECT_EQ(values(a), values(pixels));
    EXPECT_EQ(KalvSpectrum_isSaturated(copy), 1);
    EXPECT_EQ(KalvSpectrum_getIntegrationTime(copy), 250000);
    KalvSpectrum_getAcquisitionTime(copy, &when);
    EXPECT_TRUE(sameObject(when.getObject(), taken.getObject()));
    EXPECT_EQ(KalvSpectrum_getBoxcarWidth(copy), 4);
    EXPECT_EQ(KalvSpectrum_getScansToAverage(copy), 16);
    EXPECT_EQ(KalvSpectrum_isCorrectForElectricalDark(copy), 1);
    EXPECT_EQ(KalvSpectrum_isCorrectForNonLinearity(copy), 0);
    EXPECT_EQ(KalvSpectrum_isCorrectForStrayLight(copy), 1);
    EXPECT_EQ(KalvSpectrum_isRotationEnabled(copy), 1);
    EXPECT_EQ(KalvSpectrum_getStrobeDelay(copy), 30);
    EXPECT_EQ(KalvSpectrum_isStrobeEnabled(copy), 1);
    KalvSpectrum_getUserName(copy, &t);
    EXPECT_EQ(text(t), "operator");

    // Each setter is read back by its getter; the scan count's setter is the singular one.
    KalvSpectrum_setScanToAverage(full, 3);
    // The setters work on one wrapper and the checks read through its copy, so a value kept only
    // on the native side would not be seen. Each new setting differs from the one given to the
    // constructor; correction for non-linearity, for example, goes from 0 to 9 and reads back as
    // 1.
    KalvSpectrum_setIntegrationTime(full, -1);
    KalvSpectrum_setBoxcarWidth(full, 0);
    KalvSpectrum_setStrobeDelay(full, 12);
    KalvSpectrum_setSaturated(full, 0);
    KalvSpectrum_setStrobeEnabled(full, 0);
    KalvSpectrum_setCorrectForElectricalDark(full, 0);
    KalvSpectrum_setCorrectForNonLinearity(full, 9);
    KalvSpectrum_setCorrectForStrayLight(full, 0);
    KalvSpectrum_setRotationEnabled(full, 0);
    JString other = jstring("second operator");
    KalvSpectrum_setUserName(full, &other);
    // This time stamp is derived from the first one but has a Java object of its own, so the
    // identity check below can tell the new time from the old.
    HighResTimeStamp later(taken, 1e6);
    KalvSpectrum_setAcquisitionTime(full, &later);
    DoubleArray more = arrayOf<DoubleArray>({1, 2, 3, 4});
    // Four pixels are stored in a spectrum whose channel was made with three. The text checked at
    // the end reports 4, so it counts the stored values and not the channel's pixel number.
    KalvSpectrum_setPixelValues(full, &more);
    EXPECT_EQ(copy->getScansToAverage(), 3);
    EXPECT_EQ(copy->getIntegrationTime(), -1);
    EXPECT_EQ(copy->getBoxcarWidth(), 0);
    EXPECT_EQ(copy->getStrobeDelay(), 12);
    EXPECT_EQ(copy->isSaturated(), 0);
    EXPECT_EQ(copy->isStrobeEnabled(), 0);
    EXPECT_EQ(copy->isCorrectForElectricalDark(), 0);
    EXPECT_EQ(copy->isCorrectForNonLinearity(), 1);
    EXPECT_EQ(copy->isCorrectForStrayLight(), 0);
    EXPECT_EQ(copy->isRotationEnabled(), 0);
    EXPECT_EQ(text(copy->getUserName()), "second operator");
    EXPECT_TRUE(sameObject(copy->getAcquisitionTime().getObject(), later.getObject()));
    EXPECT_EQ(values(copy->getPixelValues()), values(more));
    KalvSpectrum_toString(copy, &t);
    // The text combines the channel number from the base with the changed settings: the pixel
    // count 4 and the integration time -1, which is kept as it was set.
    EXPECT_EQ(text(t), "KalvSpectrum[channel 1, 4 pixels, -1 us, 0 certificate(s)]");

    // Destroying the spectrum and its copy in turn is right, since each wrapper was made by its
    // own call even though they share the Java object.
    for (KalvSpectrum* k : {unbound, ofChannel, full, copy}) KalvSpectrum_Destroy(k);
}

TEST_F(SpectraTest, CertificatesAreKeptByTheJavaSpectrum) {
    // The zeroed jvalue is a null channel reference. The descriptor picks the constructor that
    // takes a channel, so the result is a bound spectrum without a channel, which is enough for
    // keeping certificates.
    KalvSpectrum spectrum = boundTo<KalvSpectrum>(bvx::testing::newJavaObject(
        "com/brevant/kalvador/spectra/KalvSpectrum", "(Lcom/brevant/kalvador/spectra/SpectrometerChannelInfo;)V",
        {jvalue{}}));
    // Two separate instances are needed, because the checks below go by identity and must be able
    // to tell the first certificate from the second.
    SpectrumCertificate first = boundTo<SpectrumCertificate>(bvx::testing::standinInstance(
        "com/brevant/spectralprocessing/SpectrumCertificate"));
    SpectrumCertificate second = boundTo<SpectrumCertificate>(bvx::testing::standinInstance(
        "com/brevant/spectralprocessing/SpectrumCertificate"));
    SpectrumCertificate unbound;

    // The order is first, second, first, null. The list keeps all four entries, repeats and null
    // included.
    KalvSpectrum_addCertificate(&spectrum, &first);
    KalvSpectrum_addCertificate(&spectrum, &second);
    KalvSpectrum_addCertificate(&spectrum, &first);
    KalvSpectrum_addCertificate(&spectrum, &unbound);  // Java null, kept as Java keeps it

    Vector* certificates = Vector_Create();
    KalvSpectrum_getCertificates(&spectrum, certificates);
    // The size is asserted, not just expected, because the element checks that follow would
    // otherwise ask for an index that is not there.
    ASSERT_EQ(Vector_size(certificates), 4);
    EXPECT_TRUE(elementIs(*certificates, 0, first));
    EXPECT_TRUE(elementIs(*certificates, 1, second));
    EXPECT_TRUE(elementIs(*certificates, 3, unbound));

    // Of first, second, first and null, the repeated certificate is dropped and null counts as one
    // entry, which leaves three. The result is a new Java spectrum, and the source still has its
    // four.
    KalvSpectrum unique = spectrum.getCopyWithUniqueCertificates();
    EXPECT_FALSE(sameObject(unique.getObject(), spectrum.getObject()));
    EXPECT_EQ(unique.getCertificates().size(), 3);
    EXPECT_EQ(spectrum.getCertificates().size(), 4);
    KalvSpectrum* flatUnique = KalvSpectrum_Create();
    // The flat form fills a wrapper that the caller made. It starts out unbound and is bound to
    // the new spectrum by this call.
    KalvSpectrum_getCopyWithUniqueCertificates(&spectrum, flatUnique);
    EXPECT_EQ(flatUnique->getCertificates().size(), 3);
    KalvSpectrum_Destroy(flatUnique);
    Vector_Destroy(certificates);

    // A certificate's own members reach its Java object.
    first.getSourceID();
    // The recorder is asked for the latest call only, so this check has to follow the member call
    // directly, with no other recorded call between them.
    EXPECT_NE(bvx::testing::standinLastCall().find("getSourceID()I"), std::string::npos);
    EXPECT_EQ(first.getTimestamp().isWrappedObjectNull(), 0);
    // A certificate without a Java object answers an unbound time stamp, where the bound one
    // answers a Java object.
    EXPECT_EQ(unbound.getTimestamp().isWrappedObjectNull(), 1);
}

TEST_F(SpectraTest, DerivedInformationPassesWhereItsBaseIsExpected) {
    SpectrometerInfo spectrometer = boundTo<SpectrometerInfo>(newSpectrometerInfo());
    DoubleArray wavelengths = arrayOf<DoubleArray>({800});
    Coefficients coefficients;
    // Channel number 9 is followed through the rest of the test, from this object into the
    // spectrum and then into a base wrapper.
    SpectrometerChannelInfoQiv qiv(spectrometer, wavelengths, 9, 0, coefficients, 0, 0, 1, 0);

    // A Qiv channel as a channel, and a KalvSpectrum as a spectrometer description.
    KalvSpectrum spectrum(qiv);
    EXPECT_EQ(spectrum.getChannelNumber(), 9);
    // The cast selects the constructor that takes a spectrometer. Without it the spectrum would
    // match the channel's copy constructor more closely, and the result would share the Java
    // object instead of making a new one.
    SpectrometerChannelInfo ofSpectrum(static_cast<SpectrometerInfo&>(spectrum));
    EXPECT_EQ(ofSpectrum.getSpectrometerNumberOfChannels(), 2);
    // The base pointer needs no cast. The minimum of 1000 comes from the description made at the
    // start and has passed through the Qiv channel and the spectrum.
    SpectrometerInfo* asInfo = &spectrum;
    EXPECT_EQ(SpectrometerInfo_getSpectrometerMinimumIntegrationTime(asInfo), 1000);

    // Assigning a derived object to a base wrapper shares the Java object; the base members reach it.
    SpectrometerChannelInfo base;
    // The wrapper on the left takes over the reference, although its native type is the base. The
    // Java object stays a spectrum.
    base = spectrum;
    EXPECT_EQ(base.getObject(), spectrum.getObject());
    EXPECT_EQ(base.getChannelNumber(), 9);
}

// ---- SpectrometerExposure ----

TEST_F(SpectraTest, AnExposureIsAnEventOfItsImagingDevice) {
    // An ExposureImageable starts without a Java object here, so it is bound by hand to a proxy
    // device that can serve as the source of the event.
    ExposureImageable device;
    device.setObjectFirstTime(bvx::testing::newProxyDevice());

    SpectrometerExposure* unbound = SpectrometerExposure_Create();
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(unbound), 1);
    // An unbound exposure answers 0 for its time, so this value alone does not tell a caller
    // whether there is a Java object.
    EXPECT_EQ(SpectrometerExposure_getExposureTime(unbound), 0);

    SpectrometerExposure* exposure = SpectrometerExposure_Create_1(&device);
    ASSERT_EQ(BaseJavaClass_isWrappedObjectNull(exposure), 0);
    SpectrometerExposure_setShutterState(exposure, -7);
    SpectrometerExposure_setExposureType(exposure, 1);
    // 0x8001 is 32769 without a sign, and as a 16-bit short it is -32767. The getter must answer
    // the negative number, which shows that the upper bit is carried as a sign.
    SpectrometerExposure_setExposuresToAverage(exposure, static_cast<short>(0x8001));
    SpectrometerExposure_setBitsPerPixel(exposure, 12);
    SpectrometerExposure_setExposureTime(exposure, 2500);
    EXPECT_EQ(SpectrometerExposure_getShutterState(exposure), -7);
    EXPECT_EQ(SpectrometerExposure_getExposureType(exposure), 1);
    EXPECT_EQ(SpectrometerExposure_getExposuresToAverage(exposure), -32767);
    EXPECT_EQ(SpectrometerExposure_getBitsPerPixel(exposure), 12);
    EXPECT_EQ(SpectrometerExposure_getExposureTime(exposure), 2500);
    JString t;
    SpectrometerExposure_getStrExposureType(exposure, &t);
    // The text follows the exposure type set above, where 1 stands for a dark exposure.
    EXPECT_EQ(text(t), "Dark");
    // The event's own member works on it: the Java event names its class and its source.
    EXPECT_EQ(text(exposure->toString()).rfind("com.brevant.kalvador.spectra.SpectrometerExposure[source=", 0), 0u)
        << text(exposure->toString());

    // Java refuses an exposure without a device: the wrapper stays unbound and the next call works.
    ExposureImageable none;
    SpectrometerExposure* refused = SpectrometerExposure_Create_1(&none);
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(refused), 1);
    // An exception left pending by the refused constructor would disturb this call. The earlier
    // exposure still answers the 2500 set before.
    EXPECT_EQ(SpectrometerExposure_getExposureTime(exposure), 2500);

    for (SpectrometerExposure* e : {unbound, exposure, refused}) SpectrometerExposure_Destroy(e);
}

// ---- threads ----

TEST(SpectraThreads, OperationsLeaveTheThreadAsTheirKindSays) {
    using bvx::testing::Attachment;
    std::vector<BaseJavaClass*> made;  // destroyed afterwards: a destructor leaves the thread attached
    // The operations store what they make instead of deleting it, so that the thread state is
    // measured after the constructor alone.
    auto keep = [&](BaseJavaClass* w) { made.push_back(w); };
    KalvSpectrum spectrum = boundTo<KalvSpectrum>(bvx::testing::newJavaObject(
        "com/brevant/kalvador/spectra/KalvSpectrum", "(Lcom/brevant/kalvador/spectra/SpectrometerChannelInfo;)V",
        {jvalue{}}));

    // The alias shares the Java object of the spectrum. The assignment case can thus run
    // repeatedly and leave the spectrum bound to the same object each time.
    KalvSpectrum alias(spectrum);

    const auto A = Attachment::Attached, D = Attachment::Detached;
    // Four of the constructors expect an attached thread in all three columns, even
    // KalvSpectrum_Create, whose wrapper stays unbound. The copy constructor goes with the
    // inherited member and the assignment, which expect Detached twice and then Attached. A new
    // operation belongs in the group whose endings it shares.
    bvx::testing::expectThreadEndings({
        {"KalvSpectrum_Create", [&] { keep(KalvSpectrum_Create()); }, A, A, A},
        {"KalvSpectrum_Create_2", [&] { keep(KalvSpectrum_Create_2(&spectrum)); }, A, A, A},
        {"KalvSpectrum_Create_1 (copy)", [&] { keep(KalvSpectrum_Create_1(&spectrum)); }, D, D, A},
        {"SpectrometerReconstruction_Create", [&] { keep(SpectrometerReconstruction_Create()); }, A, A, A},
        {"SpectrometerExposure_Create", [&] { keep(SpectrometerExposure_Create()); }, A, A, A},
        {"an inherited member", [&] { spectrum.getChannelNumber(); }, D, D, A},
        {"an assignment", [&] { spectrum = alias; }, D, D, A},
    });
    // The objects are of several classes and are deleted through their common base, which relies
    // on its destructor being virtual.
    for (BaseJavaClass* w : made) delete w;
}

}  // namespace
