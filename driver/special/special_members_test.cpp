// What crosses between the network, protocol and Raman classes and Java: byte streams both ways,
// 64-bit and signed values, booleans, floats, the command exchange's overloads and endpoints,
// wrapper-array arguments and results, object results, constants, and the empty values.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DriverTypesForTests.h"
#include "JavaConstantMarks.h"
#include "JavaInspector.h"
#include "Kalvador_classes.h"
#include "Kalvador_flat.h"
#include "RecorderTest.h"

namespace {

using bvx::testing::answer;
using bvx::testing::answerBoxed;
using bvx::testing::arrayOf;
using bvx::testing::boundTo;
using bvx::testing::intValue;
using bvx::testing::jstring;
using bvx::testing::lastArgumentIs;
using bvx::testing::lastArrayArgumentIs;
using bvx::testing::lastCallEndsWith;
using bvx::testing::newJavaBytes;
using bvx::testing::nullValue;
using bvx::testing::liveReferences;
using bvx::testing::sameObject;
using bvx::testing::standinInstance;
using bvx::testing::standinLastCall;
using bvx::testing::text;
using bvx::testing::values;
using Bytes = std::vector<char>;

// Dotted form with a trailing dot, ready for a package and class name to be appended; it matches
// the recorder's text, not the slashed names that JNI lookups use.
const std::string kRaman = "com.brevant.kalvador.spectrometer.dxvraman.";

using Members = bvx::testing::RecorderTest;

// A new spectrum of `pixels` zeros, as a global reference that a wrapper adopts.
jobject newSpectrum(int pixels) {
    return bvx::testing::newJavaObject("com/brevant/kalvador/spectra/Spectrum", "(II)V", {intValue(pixels), intValue(0)});
}

// ---- the networked cooled spectrometer and the hub transport ----

TEST_F(Members, SorkelCopiesInfoBytesIntoTheCallersArrayAndPassesBooleansAndCoefficientSets) {
    Sorkel sorkel(1);
    // Four bytes go in and three come back, so the array has to take the answer's length as well
    // as its contents; a plain overwrite would leave a trailing 9. The bytes -1 and 0 show that
    // signs are kept and that a zero does not end the data.
    CharArray info = arrayOf<CharArray>({9, 9, 9, 9});
    answer("getInfoBytes", newJavaBytes({-1, 0, 127}));
    Sorkel_getInfoBytes(&sorkel, 4, &info);
    EXPECT_EQ(values(info), (Bytes{-1, 0, 127}));
    answer("getInfoBytes", newJavaBytes({}));
    // The array still holds the three bytes of the former answer, so a length of 0 proves that
    // they were dropped. An empty array has no storage: getCharValues gives a null pointer, which
    // callers must not read through.
    Sorkel_getInfoBytes(&sorkel, 4, &info);  // an empty answer leaves the caller's array empty
    EXPECT_EQ(info.getLength(), 0);
    EXPECT_EQ(info.getCharValues(), nullptr);

    Sorkel_setTECEnable(&sorkel, 2);  // any nonzero value is true
    EXPECT_TRUE(lastCallEndsWith(".setTECEnable(Z)V[true]"));
    JString text = jstring("limit");
    // The prepared Java true has to come back from the flat function as the integer 1.
    answerBoxed("setSaturationIntensity", true);
    EXPECT_EQ(Sorkel_setSaturationIntensity(&sorkel, 60000, &text), 1);
    EXPECT_TRUE(lastCallEndsWith(".setSaturationIntensity(ILjava/lang/String;)Z[60000, limit]"));

    Coefficients first, second;
    // The elements are copies of first and second, and copies share the Java object of their
    // source. That is why the array argument can be compared with first.getObject() and
    // second.getObject() below.
    Coefficients elements[] = {first, second};
    CoefficientsArray coefficients(elements, 2);
    Sorkel_setNonlinearityCoefficients(&sorkel, &coefficients);
    EXPECT_TRUE(lastArrayArgumentIs(0, {first.getObject(), second.getObject()}));
    CoefficientsArray none;
    Sorkel_writeStrayLightCoefficientToSpectrometer(&sorkel, &none);  // an empty Java array, not null
    EXPECT_TRUE(lastCallEndsWith("([Lcom/brevant/kalvador/spectrometer/Coefficients;)V[[]]"));
    CoefficientsArray read;
    Sorkel_readNonlinearityCoefficientsFromSpectrometer(&sorkel, &read);
    EXPECT_EQ(read.getLength(), 3);  // the stand-in's answer: three coefficient sets

    // The spectrum passed in has four pixels and the prepared answer five. The result has to be
    // bound to the answer, neither left unbound nor pointed at the argument.
    Spectrum given = boundTo<Spectrum>(newSpectrum(4)), result;
    answer("getSpectrum", newSpectrum(5));
    Sorkel_getSpectrum(&sorkel, &given, &result);
    EXPECT_TRUE(lastArgumentIs(0, given.getObject()));
    EXPECT_EQ(result.isWrappedObjectNull(), 0);
    EXPECT_FALSE(sameObject(result.getObject(), given.getObject()));
}

TEST_F(Members, EverythingBuiltOverOneTransportReachesTheSameJavaTransport) {
    MorvatexTransport transport;
    JString name = jstring("spectrometer 2");
    MorvatexNetwork network(transport, name);
    // Argument positions count from zero. The network has to hand on the transport's own Java
    // object instead of making a second one.
    EXPECT_TRUE(lastArgumentIs(0, transport.getObject()));
    // A copy of the transport is passed to the channel, yet the recorder has to see the original's
    // Java object: copying a wrapper shares the object and does not duplicate the connection's
    // state.
    MorvatexTransport shared(transport);
    Coefficients coefficients;
    SpectrometerChannelMorvatex channel(network, shared, coefficients, 0);
    EXPECT_TRUE(lastArgumentIs(0, network.getObject()));
    EXPECT_TRUE(lastArgumentIs(1, transport.getObject()));

    // The transport's gain setter answers, the network spectrometer's does not: two Java methods.
    answerBoxed("setGain", true);
    EXPECT_EQ(MorvatexTransport_setGain(&transport, 3), 1);
    EXPECT_TRUE(lastCallEndsWith("MorvatexTransport.setGain(I)Z[3]"));
    // The recorded descriptor tells the two methods apart: (I)Z on the transport gives a boolean,
    // (I)V on the network gives nothing. The answer prepared for the name setGain matters to the
    // first alone.
    MorvatexNetwork_setGain(&network, 4);
    EXPECT_TRUE(lastCallEndsWith("MorvatexNetwork.setGain(I)V[4]"));
    // As an int, 255 has to become a Java boolean by a comparison with zero; the recorder then
    // prints true.
    MorvatexNetwork_setStrobeEnable(&network, 255);
    EXPECT_TRUE(lastCallEndsWith("MorvatexNetwork.setStrobeEnable(Z)V[true]"));
    JString address = jstring("10.0.0.7");
    MorvatexTransport_connectToHub(&transport, &address, 7000);
    EXPECT_TRUE(lastCallEndsWith("MorvatexTransport.connectToHub(Ljava/lang/String;I)Z[10.0.0.7, 7000]"));
    DoubleArray spectrum;
    MorvatexTransport_getSpectrum(&transport, &spectrum);
    EXPECT_EQ(spectrum.getLength(), 3);
}

// ---- the dispatch protocol message and the status and channel classes ----

TEST_F(Members, ADispatchMessageCrossesAsABytesStreamWithWhole64BitFieldsAndSignedFlags) {
    // The values are chosen so that a cut to 32 bits would show: (1 << 40) + 5 would shrink to 5,
    // and -(1 << 35) to 0. Among the fields below, 1 << 32 and 1 << 62 would also become 0, and
    // 4294967297, which is 2^32 + 1, would become 1.
    const long long big = (1LL << 40) + 5, negative = -(1LL << 35);
    DispatchProtocolMessage message;
    message.setTo(big);
    message.setFrom(negative);
    message.setMessageType(0x7FFFFFFFFFFFFFFFLL);
    message.setRegarding(1LL << 32);
    message.setSequenceNumber(4294967297LL);
    message.setBytesRemaining(-1);
    message.setSequelPointer(1LL << 62);
    // The lowest value of a signed byte; read back as an unsigned byte it would be 128, so the
    // getter's -128 proves that the sign survives.
    DispatchProtocolMessage_setFlags(&message, -128);
    EXPECT_TRUE(lastCallEndsWith(".setFlags(B)V[-128]"));
    CharArray payload = arrayOf<CharArray>({0, -1, 127, -128, 5});
    message.setPayload(payload);
    EXPECT_EQ(message.getTo(), big);
    EXPECT_EQ(message.getFlags(), -128);

    CharArray stream;
    DispatchProtocolMessage_toByteStream(&message, &stream);
    // The stream carries the header fields besides the payload, so it has to be longer than the
    // five payload bytes. The check is fatal because parsing a shorter stream would make the
    // comparisons below meaningless.
    ASSERT_GT(stream.getLength(), payload.getLength());
    // The flat constructor gives the caller a new wrapper, which is destroyed once its fields have
    // been compared with those put into message.
    DispatchProtocolMessage* copy = DispatchProtocolMessage_Create_1(&stream);  // parsed by Java
    EXPECT_EQ(DispatchProtocolMessage_getTo(copy), big);
    EXPECT_EQ(DispatchProtocolMessage_getFrom(copy), negative);
    EXPECT_EQ(DispatchProtocolMessage_getMessageType(copy), 0x7FFFFFFFFFFFFFFFLL);
    EXPECT_EQ(DispatchProtocolMessage_getRegarding(copy), 1LL << 32);
    EXPECT_EQ(DispatchProtocolMessage_getSequenceNumber(copy), 4294967297LL);
    EXPECT_EQ(DispatchProtocolMessage_getBytesRemaining(copy), -1);
    EXPECT_EQ(DispatchProtocolMessage_getSequelPointer(copy), 1LL << 62);
    EXPECT_EQ(DispatchProtocolMessage_getFlags(copy), -128);
    // The checksum is compared with the sender's rather than with a number, so the test does not
    // depend on how Java computes it.
    EXPECT_EQ(DispatchProtocolMessage_getChecksum(copy), message.getChecksum());
    CharArray received;
    DispatchProtocolMessage_getPayload(copy, &received);
    EXPECT_EQ(values(received), values(payload));
    DispatchProtocolMessage_Destroy(copy);

    DispatchProtocolMessage parser;
    // On success the result is the number of bytes in the stream; the next test shows -1 for an
    // empty one. This route fills an existing message, where the constructor above makes a new
    // one.
    EXPECT_EQ(DispatchProtocolMessage_parseByteStream(&parser, &stream), stream.getLength());
    EXPECT_EQ(parser.getSequelPointer(), 1LL << 62);
    EXPECT_EQ(values(stream), values(message.toByteStream()));  // the caller's stream is read only
    // Searching backwards from position 0 can match at the start alone, so this is a "starts with"
    // check; a missing prefix gives npos, which is not 0.
    EXPECT_EQ(text(parser.toString()).rfind("Dispatch message", 0), 0u);
}

TEST_F(Members, EmptyByteArraysCrossAsJavaArraysOfLengthZero) {
    DispatchProtocolMessage message;
    CharArray empty;
    DispatchProtocolMessage_setPayload(&message, &empty);
    EXPECT_TRUE(lastCallEndsWith(".setPayload([B)V[[]]"));
    // An empty stream holds no message and Java answers -1. The recorded [[]] shows that the call
    // did reach Java with an array of length zero, not with null and not cut short on the native
    // side.
    EXPECT_EQ(DispatchProtocolMessage_parseByteStream(&message, &empty), -1);
    EXPECT_TRUE(lastCallEndsWith(".parseByteStream([B)I[[]]"));
    // Filled beforehand, so a length of 0 afterwards can come from nothing but the empty payload
    // that Java returned.
    CharArray result = arrayOf<CharArray>({1, 2, 3});
    DispatchProtocolMessage_getPayload(&message, &result);
    EXPECT_EQ(result.getLength(), 0);

    BrevantBinaryProtocolMessage binary;
    BrevantBinaryProtocolMessage_setImmediateData(&binary, &empty);
    EXPECT_TRUE(lastCallEndsWith(".setImmediateData([B)V[[]]"));
    BrevantBinaryProtocolMessage_setPayload(&binary, nullptr);  // no array: an empty one
    EXPECT_TRUE(lastCallEndsWith(".setPayload([B)V[[]]"));
    DXVRaman module;
    CharArray reply;
    // The empty array sits between scalars in the argument list and prints as [], leaving the two
    // numbers behind it in their places.
    DXVRamanSpectrometer_process_4(&module, 3, 1, &empty, 0, 0, &reply);
    EXPECT_TRUE(lastCallEndsWith(".process(BI[BBB)[B[3, 1, [], 0, 0]"));
}

TEST_F(Members, StatusRecordsSpeakForTheirOwnJavaObjectAndTheQivChannelGivesItsMetadata) {
    QivStatus qiv;
    LTFStatus ltf;
    EXPECT_TRUE(bvx::testing::isInstanceOf(qiv.getObject(), "com/brevant/kalvador/spectrometer/qiv/QivStatus"));
    EXPECT_TRUE(bvx::testing::isInstanceOf(ltf.getObject(), "com/brevant/kalvador/spectrometer/ltf/LTFStatus"));
    // The text starts with the recorder's own prefix for string results, so this checks that a
    // Java string comes back. The recorded call then shows that the toString of LTFStatus ran,
    // rather than that of its base.
    EXPECT_EQ(text(ltf.toString()).rfind("answer ", 0), 0u);
    EXPECT_TRUE(lastCallEndsWith("ltf.LTFStatus.toString()Ljava/lang/String;[]"));

    DXVRaman device;
    Coefficients coefficients;
    JString serial = jstring("Q-1");
    SpectrometerChannelQiv channel(device, coefficients, serial, 2);
    jvalue none = nullValue();
    // Built straight from Java because the wrapper needs an object to pass on. The two strings are
    // Java nulls, and the values stand in the order of the descriptor: string, int, string,
    // double, then four ints.
    SpectrometerInfo info = boundTo<SpectrometerInfo>(bvx::testing::newJavaObject(
        "com/brevant/kalvador/spectra/SpectrometerInfo", "(Ljava/lang/String;ILjava/lang/String;DIIII)V",
        {none, intValue(1), none, jvalue{}, intValue(1), intValue(2), intValue(1), intValue(1)}));
    SpectrometerChannelQiv_generateMetadata(&channel, &info, 6);
    EXPECT_TRUE(lastArgumentIs(0, info.getObject()));
    // The ending alone is compared, since the printed form of the info object is not fixed; the
    // object itself is checked by identity one line above.
    EXPECT_TRUE(lastCallEndsWith(", 6]"));
}

// ---- the binary protocol message and the KMT classes ----

TEST_F(Members, BinaryMessagesParseIntoTheCallersResultAndLeaveTheParsingObjectAlone) {
    BrevantBinaryProtocolMessage message;
    message.setMessageType(0x00100928);
    message.setRegarding(-2);
    // The operator | works on ints, and 0x8000 is the top bit of a 16-bit value, so the cast makes
    // the flags negative. The getter is compared with the same expression, which fails if the sign
    // or the NACK bit is lost on the way.
    message.setFlags(static_cast<short>(message.NACK_FLAG | 0x8000));
    message.setErrorNumber(-300);
    message.setProtocolVersion(0x1100);
    message.setChecksumType(-1);
    CharArray immediate = arrayOf<CharArray>({-5, 6});
    message.setImmediateData(immediate);
    CharArray payload = arrayOf<CharArray>({1, -2, 3, -4});
    message.setPayload(payload);
    CharArray stream = message.toByteStream();

    // Taken after message and its arrays exist, so they are in both counts; the block below has to
    // give back whatever it adds.
    int baseline = liveReferences();
    {
        BrevantBinaryProtocolMessage parser;  // a message of its own, never filled
        // Kept for comparison: the parser has to hold this same object after the call, because the
        // parsed message belongs in the caller's result alone.
        jobject own = parser.getObject();
        BrevantBinaryProtocolMessage parsed;
        BrevantBinaryProtocolMessage_parseByteStream(&parser, &stream, &parsed);
        EXPECT_TRUE(sameObject(parser.getObject(), own));
        // The parser's type is still 0 although the stream carries 0x00100928, so parsing did not
        // write into the object that it was called on.
        EXPECT_EQ(parser.getMessageType(), 0);
        // Fatal when it fails, because the getters below need a bound message to read from.
        ASSERT_EQ(parsed.isWrappedObjectNull(), 0);
        EXPECT_FALSE(sameObject(parsed.getObject(), own));
        EXPECT_EQ(parsed.getMessageType(), 0x00100928);
        EXPECT_EQ(parsed.getRegarding(), -2);
        EXPECT_EQ(parsed.getFlags(), static_cast<short>(message.NACK_FLAG | 0x8000));
        // The flags hold the NACK bit and the top bit, so the NACK test answers 1 while the ACK
        // test answers 0; a test for nonzero flags would give 1 for both.
        EXPECT_EQ(parsed.isNackFlagSet(), 1);
        EXPECT_EQ(parsed.isAckFlagSet(), 0);
        // The value goes in through setErrorNumber and comes out through getErrno; the names
        // differ, the field is the same.
        EXPECT_EQ(parsed.getErrno(), -300);
        EXPECT_EQ(parsed.getProtocolVersion(), 0x1100);
        EXPECT_EQ(parsed.getChecksumType(), -1);
        EXPECT_EQ(parsed.getImmediateDataLength(), 2);
        EXPECT_EQ(values(parsed.getImmediateData()), values(immediate));
        // For this message getData gives the two immediate bytes, not the four of the payload,
        // although both are present in the stream.
        EXPECT_EQ(values(parsed.getData()), values(immediate));
        EXPECT_EQ(values(parsed.getPayload()), values(payload));

        // A header parse reads the message type but leaves the payload empty, although the stream
        // has four payload bytes. The result is returned by value as a new wrapper.
        BrevantBinaryProtocolMessage header = parser.parseHeaderFromByteStream(stream);
        EXPECT_EQ(header.getMessageType(), 0x00100928);
        EXPECT_EQ(header.getPayload().getLength(), 0);

        CharArray nothing;  // no message in it: the result lets its former message go
        BrevantBinaryProtocolMessage_parseByteStream(&parser, &nothing, &parsed);
        EXPECT_EQ(parsed.isWrappedObjectNull(), 1);
        EXPECT_TRUE(lastCallEndsWith("BrevantBinaryProtocolMessage.parseByteStream"
                                     "([B)Lcom/brevant/kalvador/spectrometer/kmt/BrevantBinaryProtocolMessage;[[]]"));
    }
    // Every parse made a message for its result first and let go of what it did not keep.
    EXPECT_EQ(liveReferences(), baseline);
}

// The values are the Java library's, none given here: each construction reads every constant from
// the field of its name, a trigger mode its base's nine too.
TEST_F(Members, KMTConstantsComeFromTheirJavaClassesAtEveryConstruction) {
    const char* kmt = "com/brevant/kalvador/spectrometer/kmt/KMTTriggerMode";
    const char* base = "com/brevant/kalvador/constants/ExternalTriggerMode";
    const char* binary = "com/brevant/kalvador/spectrometer/kmt/BrevantBinaryProtocolMessage";
    using bvx::testing::expectConstantsReadFromTheirFields;
    // The mode is made inside the callable so that its constants are read while the helper is
    // running it. One made beforehand would have taken its values earlier and could not show where
    // they come from.
    expectConstantsReadFromTheirFields(kmt, 'I', [] {
        KMTTriggerMode mode;
        return std::vector<bvx::testing::JavaConstant>{BVX_JAVA_CONSTANT(mode, KMT_TRIGGER_MODE_NORMAL),
                                                       BVX_JAVA_CONSTANT(mode, KMT_TRIGGER_MODE_EXTERNAL),
                                                       BVX_JAVA_CONSTANT(mode, KMT_TRIGGER_MODE_INTERNAL)};
    });
    // The same wrapper class is made, but the fields belong to the Java base class, so the helper
    // is given the base's name; the inherited constants have to come from there.
    expectConstantsReadFromTheirFields(base, 'I', [] {
        KMTTriggerMode mode;
        return std::vector<bvx::testing::JavaConstant>{
            BVX_JAVA_CONSTANT(mode, EXTERNAL_TRIGGER_NORMAL),     BVX_JAVA_CONSTANT(mode, EXTERNAL_TRIGGER_SOFTWARE),
            BVX_JAVA_CONSTANT(mode, EXTERNAL_TRIGGER_SYNCHRONIZATION),
            BVX_JAVA_CONSTANT(mode, EXTERNAL_TRIGGER_HARDWARE),   BVX_JAVA_CONSTANT(mode, TRIGGER_SINGLE_SHOT),
            BVX_JAVA_CONSTANT(mode, SELF_TRIGGER_NORMAL),         BVX_JAVA_CONSTANT(mode, SELF_TRIGGER_SOFTWARE),
            BVX_JAVA_CONSTANT(mode, SELF_TRIGGER_SYNCHRONIZATION), BVX_JAVA_CONSTANT(mode, SELF_TRIGGER_HARDWARE)};
    });
    expectConstantsReadFromTheirFields(binary, 'I', [] {
        BrevantBinaryProtocolMessage message;
        return std::vector<bvx::testing::JavaConstant>{
            BVX_JAVA_CONSTANT(message, RESPONSE_FLAG), BVX_JAVA_CONSTANT(message, ACK_FLAG),
            BVX_JAVA_CONSTANT(message, ACK_REQUESTED_FLAG), BVX_JAVA_CONSTANT(message, NACK_FLAG),
            BVX_JAVA_CONSTANT(message, EXCEPTION_FLAG)};
    });
    using bvx::testing::staticIntField;
    // The mode number is taken from the Java field and not written as a literal, so the test holds
    // whatever value the library gives it. The constructor argument has to agree with the
    // wrapper's own constant two lines below.
    KMTTriggerMode external(staticIntField(kmt, "KMT_TRIGGER_MODE_EXTERNAL"));
    EXPECT_EQ(text(external.toString()), "KMT external");
    EXPECT_EQ(external.getExternalTriggerMode(), external.KMT_TRIGGER_MODE_EXTERNAL);

    KMTBench bench;
    JString id = jstring("bench 12");
    KMTBench_setID(&bench, &id);
    EXPECT_TRUE(lastCallEndsWith("kmt.KMTBench.setID(Ljava/lang/String;)V[bench 12]"));
    bench.getGrating();  // a member of the plain bench, on the KMT bench's object
    EXPECT_TRUE(lastCallEndsWith("kmt.KMTBench.getGrating()Ljava/lang/String;[]"));
}

// ---- the VRD adapter ----

TEST_F(Members, EveryVRDCoefficientKeepsItsOwnValue) {
    // Pairs a setter with its getter through pointers to members, so one loop can cover every
    // double property; name identifies the property in a failure message.
    struct Property {
        const char* name;
        void (VRDCoefficients::*set)(double);
        double (VRDCoefficients::*get)();
    };
// One word makes the row: BVX_P(Finesse) becomes {"Finesse", &VRDCoefficients::setFinesse,
// &VRDCoefficients::getFinesse}. The # and ## operators need the property's name exactly as it
// stands in both methods.
#define BVX_P(P) {#P, &VRDCoefficients::set##P, &VRDCoefficients::get##P}
    const Property doubles[] = {
        BVX_P(LenIntercept), BVX_P(LenFirst), BVX_P(LenSecond), BVX_P(Intercept), BVX_P(First),
        BVX_P(Second), BVX_P(DefaultIntercept), BVX_P(DefaultFirst), BVX_P(DefaultSecond),
        BVX_P(PivotWavelength), BVX_P(PhaseIntercept), BVX_P(PhaseFirst), BVX_P(PhaseSecond),
        BVX_P(PhaseThird), BVX_P(PhaseRangeStart), BVX_P(PhaseRangeEnd), BVX_P(PhaseInterceptOut),
        BVX_P(PhaseFirstOut), BVX_P(PhaseSecondOut), BVX_P(PhaseThirdOut), BVX_P(CalibrateWLStart),
        BVX_P(CalibrateWLEnd), BVX_P(PhaseStart), BVX_P(PhaseEnd), BVX_P(PhaseStep), BVX_P(Finesse),
        BVX_P(MirrorWLLow), BVX_P(MirrorWLHigh)};
#undef BVX_P
    VRDCoefficients c;
    // Each property gets a value of its own: 1.75, 3.0, 4.25 and so on up to 35.5 for the 28th.
    // These are multiples of a quarter, exact in binary, so they can be compared with == and no
    // tolerance.
    double v = 0.5;
    // The setters all run before the first getter. A setter that wrote into a neighbour's field
    // would overwrite a value or be overwritten, and the second loop would find it; reading
    // straight after each write would hide that.
    for (const Property& p : doubles) (c.*p.set)(v += 1.25);
    c.setNumberOfPhasePoints(-41);
    c.setScanDirection(42);
    DoubleArray points = arrayOf<DoubleArray>({400.5, 500.25});
    VRDCoefficients_setPhasePoints(&c, &points);
    v = 0.5;
    // Starting again from 0.5 in the same table order reproduces the values that were written. The
    // addition inside the macro is harmless because gtest evaluates an argument once.
    for (const Property& p : doubles) EXPECT_EQ((c.*p.get)(), v += 1.25) << p.name;
    EXPECT_EQ(VRDCoefficients_getNumberOfPhasePoints(&c), -41);
    EXPECT_EQ(VRDCoefficients_getScanDirection(&c), 42);
    DoubleArray read;
    VRDCoefficients_getPhasePoints(&c, &read);
    EXPECT_EQ(values(read), values(points));
    DoubleArray none;
    // An empty array has to replace the two stored points instead of being taken as "no change".
    c.setPhasePoints(none);
    EXPECT_EQ(c.getPhasePoints().getLength(), 0);
}

TEST_F(Members, VRDChannelOverloadsReachTheirOwnJavaMethods) {
    DXVRaman device;
    Coefficients coefficients;
    VRDChannel channel(device, coefficients, 0);
    // The flat names differ by a suffix where C++ and Java overload. The recorder tells them apart
    // twice: by the descriptor, (I)D against (D)D, and by the printed argument, 5 against 5.0.
    VRDChannel_getWavelength(&channel, 5);
    EXPECT_TRUE(lastCallEndsWith("VRDChannel.getWavelength(I)D[5]"));
    VRDChannel_getWavelength_1(&channel, 5.0);
    EXPECT_TRUE(lastCallEndsWith("VRDChannel.getWavelength(D)D[5.0]"));
    // Neither spectrum has a Java object, so the argument goes to Java as null, and the overload
    // is still the one that takes a Spectrum.
    Spectrum given, result;
    VRDChannel_getSpectrum(&channel, &given, &result);
    EXPECT_TRUE(lastCallEndsWith("VRDChannel.getSpectrum(Lcom/brevant/kalvador/spectra/Spectrum;)"
                                 "Lcom/brevant/kalvador/spectra/Spectrum;[null]"));
    answer("getSpectrum", newSpectrum(2));
    VRDChannel_getSpectrum_1(&channel, &result);
    EXPECT_TRUE(lastCallEndsWith("VRDChannel.getSpectrum()Lcom/brevant/kalvador/spectra/Spectrum;[]"));
    EXPECT_EQ(result.isWrappedObjectNull(), 0);

    JString value = jstring("1.5e-3");
    // The constant travels as text, so "1.5e-3" has to arrive letter for letter and not
    // reformatted as a number.
    VRDChannel_saveConstant(&channel, 7, &value);
    EXPECT_TRUE(lastCallEndsWith("VRDChannel.saveConstant(ILjava/lang/String;)I[7, 1.5e-3]"));
    DoubleArray peaks = arrayOf<DoubleArray>({1.0, 2.0});
    channel.findPeak(peaks, 3);
    EXPECT_TRUE(lastCallEndsWith("VRDChannel.findPeak([DI)D[[1.0, 2.0], 3]"));

    // The caller's coefficient set lets its own Java object go for the one the channel returns.
    int baseline = liveReferences();
    {
        VRDCoefficients ofChannel;
        // The address is kept to ask about the object after the wrapper has let go of it. A
        // default VRDCoefficients makes its own Java object, and a result written over it without
        // a release would leak one reference per call.
        jobject former = ofChannel.getObject();
        VRDChannel_getVRDCoefficients(&channel, &ofChannel);
        EXPECT_EQ(bvx::testing::registrationsOf(former), 0);  // released, and not the one held now
        EXPECT_TRUE(bvx::testing::isInstanceOf(ofChannel.getObject(), "com/brevant/kalvador/spectrometer/vrd/VRDCoefficients"));
    }
    EXPECT_EQ(liveReferences(), baseline);
}

// Shared by the two checks below, so the default and the copy constructor are held to the same
// list of constants; a new constant needs one entry here to be covered for both.
std::vector<bvx::testing::JavaConstant> vrdConstantsOf(const VRDConstants& c) {
#define BVX_VRD(NAME) BVX_JAVA_CONSTANT(c, NAME)
    return {BVX_VRD(EEPROM_READ), BVX_VRD(EEPROM_WRITE), BVX_VRD(DAC_WRITE), BVX_VRD(SERIAL_NUMBER_SLOT),
            BVX_VRD(FIRMWARE_VERSION_SLOT), BVX_VRD(INTERCEPT_SLOT), BVX_VRD(FIRST_ORDER_COEFF_SLOT),
            BVX_VRD(SECOND_ORDER_COEFF_SLOT), BVX_VRD(PHASE_INTERCEPT_SLOT), BVX_VRD(PHASE_FIRST_COEFF_SLOT),
            BVX_VRD(PHASE_SECOND_COEFF_SLOT), BVX_VRD(PIVOT_WAVELENGTH_SLOT), BVX_VRD(START_WAVELENGTH_SLOT),
            BVX_VRD(END_WAVELENGTH_SLOT), BVX_VRD(SCAN_DIRECTION_SLOT), BVX_VRD(LENGTH_VAR1_SLOT),
            BVX_VRD(LENGTH_VAR2_SLOT), BVX_VRD(LENGTH_VAR3_SLOT), BVX_VRD(PHASE_STEP_SLOT),
            BVX_VRD(PHASE_START_WL_SLOT), BVX_VRD(PHASE_END_WL_SLOT), BVX_VRD(POSITIVE_SCAN_DIRECTION),
            BVX_VRD(NEGATIVE_SCAN_DIRECTION)};
#undef BVX_VRD
}

// The values are the Java library's, none given here: the default and the copy constructor read
// every constant from the field of its name; an assignment reads none.
TEST_F(Members, VRDConstantsAreReadByEveryConstructionButNotByAssignment) {
    const char* cls = "com/brevant/kalvador/spectrometer/vrd/VRDConstants";
    VRDConstants constants;
    bvx::testing::expectConstantsReadFromTheirFields(cls, 'I', [] {
        VRDConstants made;
        return vrdConstantsOf(made);
    });
    // The copy is made inside the callable, while its source was made before. Constants copied
    // from the source would carry the earlier values, so a match shows that the copy constructor
    // read the fields itself.
    bvx::testing::expectConstantsReadFromTheirFields(cls, 'I', [&] {
        VRDConstants copy(constants);
        return vrdConstantsOf(copy);
    });
    VRDConstants copy(constants);
    VRDConstants assigned;
    // A marker unlikely to be a real constant: if assignment read the Java field or copied the
    // source's constant, it would be overwritten. The object does change hands, as the last line
    // checks.
    assigned.DAC_WRITE = -999;
    assigned = copy;  // adopts the object only
    EXPECT_EQ(assigned.DAC_WRITE, -999);
    EXPECT_TRUE(sameObject(assigned.getObject(), constants.getObject()));
}

// ---- the Raman module ----

TEST_F(Members, TheCommandExchangePassesEveryOverloadsArgumentsUnchangedAndInOrder) {
    DXVRaman module;
    USBEndpointDescriptor out, in;
    CharArray data = arrayOf<CharArray>({1, -2, 127});
    CharArray reply;
    // The flat functions are named after the base, but the recorder names the class of the Java
    // object, which is DXVRaman; the call is dispatched on the object.
    const std::string p = kRaman + "ramanspectrometer.DXVRaman.process";
    struct Case {
        std::function<void()> call;
        std::string recorded;
    };
    // The arguments of a row mostly differ in value and sign, so swapped or narrowed ones change
    // the text: -100000 and 65536 do not fit in 16 bits, and -128 and 0x7F are the ends of a
    // signed byte. The last row's text stops after "14, " because the printed form of the
    // descriptors is not fixed.
    const std::vector<Case> cases = {
        {[&] { DXVRamanSpectrometer_process(&module, -128, &reply); }, p + "(B)[B[-128]"},
        {[&] { DXVRamanSpectrometer_process_1(&module, -1, 2, -3, &reply); }, p + "(BBB)[B[-1, 2, -3]"},
        {[&] { DXVRamanSpectrometer_process_2(&module, 0x7F, -100000, &reply); }, p + "(BI)[B[127, -100000]"},
        {[&] { DXVRamanSpectrometer_process_3(&module, -112, 65536, -7, 8, &reply); }, p + "(BIBB)[B[-112, 65536, -7, 8]"},
        {[&] { DXVRamanSpectrometer_process_4(&module, 5, 6, &data, -9, 10, &reply); },
         p + "(BI[BBB)[B[5, 6, [1, -2, 127], -9, 10]"},
        {[&] { DXVRamanSpectrometer_process_5(&module, 11, 12, -13, 14, &out, &in, &reply); },
         p + "(BIBBLcom/brevant/harrowel/USBEndpointDescriptor;Lcom/brevant/harrowel/USBEndpointDescriptor;)[B[11, 12, -13, 14, "},
    };
    for (const Case& c : cases) {
        // Emptied before each call, otherwise the three bytes of the former case would satisfy the
        // length check even if this call wrote nothing.
        reply = CharArray();
        c.call();
        EXPECT_EQ(standinLastCall().rfind(c.recorded, 0), 0u) << standinLastCall();
        EXPECT_EQ(reply.getLength(), 3);  // the stand-in's answer: three bytes
    }
    // Relies on the overload with endpoints being the last row, as the recorder keeps the latest
    // call; a case added after it would break these two checks.
    EXPECT_TRUE(lastArgumentIs(4, out.getObject()));
    EXPECT_TRUE(lastArgumentIs(5, in.getObject()));
    EXPECT_EQ(values(data), (Bytes{1, -2, 127}));  // the caller's bytes are read only

    answer("process", newJavaBytes({-128, 0, -1}));
    // The class method returns the reply by value, where the flat function fills the caller's
    // array; both have to keep negative bytes and the zero between them.
    EXPECT_EQ(values(module.process(3)), (Bytes{-128, 0, -1}));
    answer("process", newJavaBytes({}));
    DXVRamanSpectrometer_process(&module, 3, &reply);
    EXPECT_EQ(reply.getLength(), 0);

    JString padded = jstring("DXV-12");
    JString trimmed;
    DXVRamanSpectrometer_trimTrailingNulls(&module, &padded, &trimmed);
    EXPECT_TRUE(lastCallEndsWith(".trimTrailingNulls(Ljava/lang/String;)Ljava/lang/String;[DXV-12]"));
    // The recorder supplies the result, so this checks that the returned string reaches the
    // caller's JString, not that anything is trimmed.
    EXPECT_EQ(text(trimmed).rfind("answer ", 0), 0u);
}

TEST_F(Members, EndpointAndLaserResultsHoldWhatJavaReturned) {
    DXVRaman module;
    // Counted with the module already made, since it outlives the block; the endpoint and laser
    // results have to add nothing that lasts.
    int baseline = liveReferences();
    {
        USBEndpointDescriptor endpoint;
        DXVRamanSpectrometer_getEndpoint(&module, 1, &endpoint);
        EXPECT_TRUE(bvx::testing::isInstanceOf(endpoint.getObject(), "com/brevant/harrowel/USBEndpointDescriptor"));
        Laser laser = module.getLaser(0);
        EXPECT_TRUE(bvx::testing::isInstanceOf(laser.getObject(), "com/brevant/kalvador/spectrometer/dxvraman/ramanspectrometer/Laser"));
        EXPECT_EQ(module.getEndpoint(2).isWrappedObjectNull(), 0);  // its first, empty descriptor is let go
    }
    EXPECT_EQ(liveReferences(), baseline);
    bvx::testing::standinAnswerNull("getEndpoint", true);
    // With Java answering null, the returned wrapper has to be unbound rather than keep the
    // descriptor that it was first made with.
    EXPECT_EQ(module.getEndpoint(2).isWrappedObjectNull(), 1);
}

TEST_F(Members, LasersPassFloatsExactlyAndAnyNonzeroFlagAsTrue) {
    DXVRaman module;
    Laser laser(module, 1);
    // The float has to reach Java as a float: 785.1f is really 785.0999755859375, which Java
    // prints as 785.1 for a float but with all those digits once it is widened to a double.
    Laser_setLaserWavelength(&laser, 785.1f, -2);
    EXPECT_TRUE(lastCallEndsWith("Laser.setLaserWavelength(FI)V[785.1, -2]"));
    laser.setLaserWavelengthForAllChannels(0.1f);
    EXPECT_TRUE(lastCallEndsWith("Laser.setLaserWavelengthForAllChannels(F)V[0.1]"));
    answerBoxed("getLaserWavelength", 532.3f);
    EXPECT_EQ(Laser_getLaserWavelength(&laser), 532.3f);
    // A braced list of function pointers gives auto a single type, so this compiles only while the
    // six setters share one signature.
    for (auto set : {&Laser_setRemoteEnabled, &Laser_setSafetyKeyOn, &Laser_setLaserPresent, &Laser_setLaserFault,
                     &Laser_setLaserTemperatureLock, &Laser_setLaserPowered}) {
        set(&laser, 0x80);
        // The value 0x80 has its lowest bit clear, so a conversion that kept that bit alone would
        // give false. Only the end of the text is compared because the method name changes with
        // each round.
        EXPECT_TRUE(lastCallEndsWith("(Z)V[true]"));
        set(&laser, 0);
        EXPECT_TRUE(lastCallEndsWith("(Z)V[false]"));
    }
}

using RamanConstants = std::vector<bvx::testing::JavaConstant>;
// Expects a parameter named c in the function that uses it, which the three functions below
// provide.
#define BVX_RAMAN(NAME) BVX_JAVA_CONSTANT(c, NAME)
// The constants are split by Java type because a field is read by its type and the helper takes
// one type letter per call; one put in the wrong list would be looked up with the wrong
// descriptor.
RamanConstants ramanByteConstantsOf(const DXVRamanConstants& c) {
    return {BVX_RAMAN(DEFAULT_SCHEMA_NUMBER), BVX_RAMAN(OP_GET_CCDTEMP), BVX_RAMAN(OP_SET_CCDTEMP),
            BVX_RAMAN(OP_GET_CALIBRATION), BVX_RAMAN(OP_SET_CALIBRATION), BVX_RAMAN(OP_OPEN_SHUTTER),
            BVX_RAMAN(OP_CLOSE_SHUTTER), BVX_RAMAN(OP_GET_EXPOSURETIME), BVX_RAMAN(OP_SET_EXPOSURETIME),
            BVX_RAMAN(OP_START_EXPOSURE), BVX_RAMAN(OP_QUERY_EXPOSURE), BVX_RAMAN(OP_END_EXPOSURE),
            BVX_RAMAN(OP_GET_EXPOSURE), BVX_RAMAN(OP_GET_RECONSTRUCTION), BVX_RAMAN(OP_SET_RECONSTRUCTION),
            BVX_RAMAN(OP_GET_LASTERROR), BVX_RAMAN(OP_GET_MODELNUMBER), BVX_RAMAN(OP_SET_MODELNUMBER),
            BVX_RAMAN(OP_GET_SERIALNUMBER), BVX_RAMAN(OP_SET_SERIALNUMBER), BVX_RAMAN(OP_GET_INFO),
            BVX_RAMAN(OP_UPDATE_FX2), BVX_RAMAN(OP_UPDATE_DSP), BVX_RAMAN(OP_UPDATE_FPGA), BVX_RAMAN(OP_DUMP_RAM),
            BVX_RAMAN(OP_GET_CLOCKRATE), BVX_RAMAN(OP_SET_CLOCKRATE), BVX_RAMAN(OP_GET_PIXELMODE),
            BVX_RAMAN(OP_SET_PIXELMODE), BVX_RAMAN(OP_RESET), BVX_RAMAN(OP_GET_LASER), BVX_RAMAN(OP_SET_LASER),
            BVX_RAMAN(OP_GET_LASERTEMPINFO), BVX_RAMAN(OP_SET_LASERTEMPINFO), BVX_RAMAN(OP_GET_LASERPOWERINFO),
            BVX_RAMAN(OP_SET_LASERPOWERINFO), BVX_RAMAN(OP_GET_IOCONFIG), BVX_RAMAN(OP_SET_IOCONFIG),
            BVX_RAMAN(OP_GET_IOVALUE), BVX_RAMAN(OP_SET_IOVALUE), BVX_RAMAN(OP_GET_AFEPARAMS),
            BVX_RAMAN(OP_SET_AFEPARAMS), BVX_RAMAN(SHUTTER_STATE_CLOSE), BVX_RAMAN(SHUTTER_STATE_OPEN),
            BVX_RAMAN(SHUTTER_STATE_CURRENT), BVX_RAMAN(EXPOSURE_TYPE_NONE), BVX_RAMAN(EXPOSURE_TYPE_LIGHT),
            BVX_RAMAN(EXPOSURE_TYPE_DARK), BVX_RAMAN(EXPOSURE_TYPE_REFERENCE), BVX_RAMAN(TRANSFORM_ALGORITHM_HADAMARD),
            BVX_RAMAN(CLOCK_FREQUENCY_NA), BVX_RAMAN(CLOCK_FREQUENCY_DEFAULT), BVX_RAMAN(CLOCK_FREQUENCY_150KHZ),
            BVX_RAMAN(CLOCK_FREQUENCY_300KHZ), BVX_RAMAN(CLOCK_FREQUENCY_500KHZ), BVX_RAMAN(CLOCK_FREQUENCY_1000KHZ),
            BVX_RAMAN(PIXEL_MODE_NA), BVX_RAMAN(PIXEL_MODE_FULL_WELL), BVX_RAMAN(PIXEL_MODE_DARK_CURRENT),
            BVX_RAMAN(PIXEL_MODE_LINE_BINNING)};
}
RamanConstants ramanShortConstantsOf(const DXVRamanConstants& c) {
    return {BVX_RAMAN(ERROR_CODE_NONE), BVX_RAMAN(ERROR_CODE_MEMORY), BVX_RAMAN(ERROR_CODE_IO),
            BVX_RAMAN(ERROR_CODE_INTERRUPT), BVX_RAMAN(ERROR_CODE_TIMER), BVX_RAMAN(ERROR_CODE_I2C),
            BVX_RAMAN(ERROR_CODE_ADC), BVX_RAMAN(ERROR_CODE_AFE), BVX_RAMAN(ERROR_CODE_EEPROM_DSP),
            BVX_RAMAN(ERROR_CODE_EEPROM_USB), BVX_RAMAN(ERROR_CODE_USB_CONTROLLER), BVX_RAMAN(ERROR_CODE_VOLTAGE),
            BVX_RAMAN(ERROR_CODE_USB_COMMAND), BVX_RAMAN(ERROR_CODE_NON_SPECIFIC), BVX_RAMAN(ERROR_CODE_CALIBRATION),
            BVX_RAMAN(ERROR_CODE_FPGA), BVX_RAMAN(ERROR_TYPE_NONE), BVX_RAMAN(ERROR_TYPE_READ_WRITE_FAILURE),
            BVX_RAMAN(ERROR_TYPE_INVALID_ADDRESS), BVX_RAMAN(ERROR_TYPE_INVALID_PARAMETER),
            BVX_RAMAN(ERROR_TYPE_INVALID_STATE), BVX_RAMAN(ERROR_TYPE_ALLOCATION), BVX_RAMAN(ERROR_TYPE_LIMIT),
            BVX_RAMAN(ERROR_TYPE_TEST_FAILURE), BVX_RAMAN(ERROR_TYPE_NON_SPECIFIC)};
}
RamanConstants ramanIntConstantsOf(const DXVRamanConstants& c) {
    return {BVX_RAMAN(PACKET_SIZE), BVX_RAMAN(PIXELS_PER_MASK_ELEMENT), BVX_RAMAN(RECONSTRUCTION_DEPTH)};
}
#undef BVX_RAMAN

// The 88 values are the Java library's, none given here: every construction reads each constant
// from the field of its name as its own type, signs included (the marks are negative).
TEST_F(Members, RamanConstantsComeFromTheJavaClassSignsIncluded) {
    const char* cls = "com/brevant/kalvador/spectrometer/dxvraman/constants/DXVRamanConstants";
    struct Kind {
        char type;
        RamanConstants (*of)(const DXVRamanConstants&);
    };
    for (const Kind& kind : {Kind{'B', ramanByteConstantsOf}, Kind{'S', ramanShortConstantsOf},
                             Kind{'I', ramanIntConstantsOf}}) {
        // Each run makes a new DXVRamanConstants, although a single type is compared in it,
        // because the constants are taken from the fields at construction.
        bvx::testing::expectConstantsReadFromTheirFields(cls, kind.type, [&] {
            DXVRamanConstants made;
            return kind.of(made);
        });
    }
}

TEST_F(Members, RamanFeaturesPassTheirArgumentsAndWrapTheirResults) {
    USBInterface usb = boundTo<USBInterface>(standinInstance("com/brevant/kalvador/interfaces/USBInterface"));
    DXVRaman module;
    // The USB interface comes before the module here and in the other feature constructors below.
    CCDTemperatureImpl temperature(usb, module);
    CCDTemperatureImpl_setCCDTemperatureInfo(&temperature, 2, 0.5f);
    EXPECT_TRUE(lastCallEndsWith("CCDTemperatureImpl.setCCDTemperatureInfo(ZF)V[true, 0.5]"));
    // The wrapper is typed by the Java interface and makes no object by default, so it is bound to
    // an instance from the recorder.
    CCDTemperature controller = boundTo<CCDTemperature>(
        standinInstance("com/brevant/kalvador/spectrometer/dxvraman/features/ccdtemperature/CCDTemperature"));
    controller.setTemperatureRegulation(7);
    EXPECT_TRUE(lastCallEndsWith("setTemperatureRegulation[true]"));  // the interface's recording proxy

    LaserProviderImpl lasers(usb, module);
    LaserArray none;
    // An empty laser array crosses as a Java array of length zero, which is what [[]] shows, and
    // not as null.
    LaserProviderImpl_setLasers(&lasers, &none);
    EXPECT_TRUE(lastCallEndsWith("LaserProviderImpl.setLasers([Lcom/brevant/kalvador/spectrometer/dxvraman/"
                                 "ramanspectrometer/Laser;)V[[]]"));
    Laser laser;
    LaserProviderImpl_getLaser(&lasers, 1, &laser);
    EXPECT_TRUE(bvx::testing::isInstanceOf(laser.getObject(), "com/brevant/kalvador/spectrometer/dxvraman/ramanspectrometer/Laser"));
    LaserArray all;
    LaserProviderImpl_getLasers(&lasers, &all);
    // Fatal when it fails, because elements 0 to 2 are read next.
    ASSERT_EQ(all.getLength(), 3);
    // The lasers just received are sent back, and the Java array has to hold the same three
    // objects in the same order; wrapping and unwrapping must not replace them.
    LaserProviderImpl_setLasers(&lasers, &all);
    EXPECT_TRUE(lastArrayArgumentIs(0, {all.getObjects()[0].getObject(), all.getObjects()[1].getObject(),
                                    all.getObjects()[2].getObject()}));
    LaserProviderImpl_setLaserPowerRegulation(&lasers, 16);
    EXPECT_TRUE(lastCallEndsWith("setLaserPowerRegulation(Z)V[true]"));

    WavelengthCalibrationImpl_DXVRaman calibration(usb, module);
    DoubleArray wavelengths = arrayOf<DoubleArray>({532.5, 785.25});
    // The count goes to Java as given: 3 arrives although the array has two values, so it is not
    // derived from the array's length.
    WavelengthCalibrationImpl_DXVRaman_setWavelengths(&calibration, &wavelengths, 3);
    EXPECT_TRUE(lastCallEndsWith("WavelengthCalibrationImpl_DXVRaman.setWavelengths([DI)V[[532.5, 785.25], 3]"));
    MasterClockRateImpl_DXVRaman clock(usb, module);
    clock.setMasterClock(-5);
    EXPECT_TRUE(lastCallEndsWith("MasterClockRateImpl_DXVRaman.setMasterClock(I)V[-5]"));

    StatusImpl status;
    JStringArray codes;
    StatusImpl_getLEDFlashCodes(&status, &codes);
    EXPECT_EQ(codes.getLength(), 3);
    Status unbound;  // a controller without its Java object answers empty
    EXPECT_EQ(unbound.getLEDFlashCodes().getLength(), 0);
}

TEST_F(Members, RamanSpectraKeepSignedValuesAndIntensities) {
    DXVRaman module;
    RamanExposure exposure(module);
    // An exposure whose Java constructor failed would be unbound, and the values set below would
    // then have nowhere to go; hence the fatal check.
    ASSERT_EQ(exposure.isWrappedObjectNull(), 0);
    exposure.setShutterState(-2);
    RamanExposure_setExposureType(&exposure, 2);
    // Here -300 does not fit in a byte, so its return proves more than the sign: a cut to eight
    // bits would give -44.
    RamanExposure_setExposuresToAverage(&exposure, -300);
    exposure.setExposureTime(250000);
    EXPECT_EQ(exposure.getShutterState(), -2);
    EXPECT_EQ(RamanExposure_getExposuresToAverage(&exposure), -300);
    JString type;
    RamanExposure_getStrExposureType(&exposure, &type);
    // Java derives this text from the type set above, so the 2 written through the flat function
    // is seen by the object that answers here.
    EXPECT_EQ(text(type), "Dark");
    EXPECT_EQ(text(exposure.toString()), "Raman exposure (Dark, 250000)");  // the event's text form

    RamanReconstruction reconstruction;
    RamanReconstruction_setAlgorithm(&reconstruction, -128);
    reconstruction.setReconstructionType(-1);
    EXPECT_EQ(reconstruction.getAlgorithm(), -128);
    EXPECT_EQ(RamanReconstruction_getReconstructionType(&reconstruction), -1);
    // Any nonzero flag is true, and reading it back gives 1, not the 0xFF that went in.
    RamanReconstruction_setSaturated(&reconstruction, 0xFF);
    EXPECT_EQ(RamanReconstruction_isSaturated(&reconstruction), 1);
    // 0.1f has no exact binary form and the last value is the largest finite float; both come back
    // equal as long as the values stay floats all the way, so no tolerance is used.
    FloatArray intensities = arrayOf<FloatArray>({1.5f, -2.25f, 0.1f, 3.4028235e38f});
    RamanReconstruction_setIntensities(&reconstruction, &intensities);
    FloatArray read;
    RamanReconstruction_getIntensities(&reconstruction, &read);
    EXPECT_EQ(values(read), values(intensities));
    FloatArray empty;
    reconstruction.setIntensities(empty);
    EXPECT_TRUE(lastCallEndsWith("setIntensities([F)V[[]]"));
    // The array still holds four intensities from the earlier read, so a length of 0 shows that an
    // empty result replaces the old contents.
    RamanReconstruction_getIntensities(&reconstruction, &read);
    EXPECT_EQ(read.getLength(), 0);
}

}  // namespace
