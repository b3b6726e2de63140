// The colour classes over the catalogue of observers and illuminants: look-ups hand out the Java
// catalogue's own objects, colours and colour spaces are computed by Java from the objects passed,
// results bind caller-made objects, and a colour space made without arguments (bound to a plain
// ColorSpaceDescriptor) serves its static members but asks nothing of a foreign object.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "JavaConstantMarks.h"
#include "JavaValues.h"
#include "Varq_classes.h"
#include "Varq_flat.h"
#include "VarqTestSupport.h"

namespace {

using namespace varq_test;
using bvx::testing::isInstanceOf;
using bvx::testing::jstring;
using bvx::testing::sameObject;

struct Color : VarqTest {};

// A perfect white reflector over the catalogue's range.
struct White {
    DoubleArray wavelengths, reflectance;
    White() {
        Values wl, r;
        for (int nm = 380; nm <= 780; nm += 5) {
            wl.push_back(nm);
            r.push_back(1.0);
        }
        wavelengths = doubles(wl);
        reflectance = doubles(r);
    }
};

TEST_F(Color, TheCatalogueHandsOutItsOwnJavaObjects) {
    CIEConstants* constants = CIEConstants_Create();
    const int observers = CIEConstants_getNumberOfObservers(constants);
    ASSERT_GT(observers, 0);
    CIEObserverArray* all = CIEObserverArray_Create();
    CIEConstants_getObservers(constants, all);
    ASSERT_EQ(CIEObserverArray_getLength(all), observers);
    CIEObserver* first = CIEObserver_Create();
    EXPECT_TRUE(first->isWrappedObjectNull());  // no argument-free Java constructor is bound
    CIEConstants_getCIEObserverByIndex(constants, 0, first);
    EXPECT_TRUE(sameObject(all->getObjects()[0].getObject(), first->getObject()));
    JString name;
    CIEObserver_getShortDescription(first, &name);
    CIEObserver* byName = CIEObserver_Create();
    CIEConstants_getObserver(constants, &name, byName);
    EXPECT_TRUE(sameObject(byName->getObject(), first->getObject()));
    EXPECT_EQ(CIEObserver_isFromBVX(first), 1);
    EXPECT_EQ(CIEObserver_getKm(first), 683.0);
    DoubleArray v, y;
    CIEObserver_getV(first, &v);
    CIEObserver_getYBar(first, &y);
    EXPECT_EQ(values(v), values(y));

    // Illuminants in Java order; by name as a CIEIlluminant and as an Illuminant, the same object.
    CIEIlluminantArray illuminants = constants->getIlluminants();
    ASSERT_EQ(illuminants.getLength(), CIEConstants_getNumberOfIlluminants(constants));
    JString d65 = jstring("D65");
    CIEIlluminant* cie = CIEIlluminant_Create();
    Illuminant* plain = Illuminant_Create();
    CIEConstants_getIlluminant(constants, &d65, cie);
    CIEConstants_getIlluminantByName(constants, &d65, plain);
    EXPECT_TRUE(sameObject(cie->getObject(), plain->getObject()));
    EXPECT_TRUE(sameObject(illuminants.getElementAt(1).getObject(), cie->getObject()));
    CIEIlluminant byIndex = constants->getCIEIlluminantByIndex(0);
    JString reference;
    CIEIlluminant_getReference(&byIndex, &reference);
    EXPECT_EQ(text(reference), "CIE 15");
    Illuminant_getShortDescription(&byIndex, &reference);  // inherited, through the Illuminant function
    EXPECT_EQ(text(reference), "A");
    EXPECT_EQ(Illuminant_isFromBVX(plain), 1);

    // Unknown names and indices give unbound results, releasing what the target held.
    JString unknown = jstring("F13");
    CIEConstants_getIlluminant(constants, &unknown, cie);
    EXPECT_TRUE(cie->isWrappedObjectNull());
    CIEConstants_getCIEObserverByIndex(constants, 99, first);
    EXPECT_TRUE(first->isWrappedObjectNull());

    // The CIE's test colour samples are not held: the look-ups refuse, releasing what the target
    // held. The daylight factors are.
    EXPECT_EQ(constants->getTestColorSamples().getLength(), 0);
    CIETestColorSample* third = CIETestColorSample_Create();
    ASSERT_FALSE(third->isWrappedObjectNull());
    CIEConstants_getTestColorSample(constants, 3, third);
    EXPECT_TRUE(third->isWrappedObjectNull());
    CIEDaylightSPDFactors factors = constants->getDaylightSPDFactors();
    EXPECT_EQ(factors.getS0Factors().getLength(), factors.getWavelengths().getLength());
    CIEConstants_loadAllConstants(constants);

    for (CIEObserver* o : {first, byName}) CIEObserver_Destroy(o);
    CIEIlluminant_Destroy(cie);
    Illuminant_Destroy(plain);
    CIETestColorSample_Destroy(third);
    CIEObserverArray_Destroy(all);
    CIEConstants_Destroy(constants);
}

TEST_F(Color, ValueObjectsMadeNativelyHoldWhatTheyWereGivenInOrder) {
    DoubleArray wl = doubles({400, 500}), a = doubles({1, 2}), b = doubles({3, 4}), c = doubles({5, 6});
    JString shortText = jstring("mine"), longText = jstring("my lamp"), source = jstring("bench");
    Illuminant* lamp = Illuminant_Create_1(&wl, &a, &shortText, &longText);
    DoubleArray out;
    Illuminant_getValues(lamp, &out);
    EXPECT_EQ(values(out), (Values{1, 2}));
    Illuminant_setWavelengths(lamp, &b);
    Illuminant_getWavelengths(lamp, &out);
    EXPECT_EQ(values(out), (Values{3, 4}));
    JString t;
    Illuminant_getLongDescription(lamp, &t);
    EXPECT_EQ(text(t), "my lamp");
    Illuminant_getCreator(lamp, &t);
    EXPECT_EQ(text(t), "user");
    EXPECT_EQ(Illuminant_isFromBVX(lamp), 0);

    CIEIlluminant* cie = CIEIlluminant_Create_1(&wl, &a, &shortText, &longText, &source);
    CIEIlluminant_getReference(cie, &t);
    EXPECT_EQ(text(t), "bench");
    CIEObserver* observer = CIEObserver_Create_1(&wl, &a, &b, &c, &shortText, &longText, &source);
    CIEObserver_getZBar(observer, &out);
    EXPECT_EQ(values(out), (Values{5, 6}));

    // setFactors passes wavelengths, S0, S1, S2 in that order, also of different lengths.
    CIEDaylightSPDFactors* factors = CIEDaylightSPDFactors_Create();
    DoubleArray one = doubles({9});
    CIEDaylightSPDFactors_setFactors(factors, &wl, &a, &b, &one);
    CIEDaylightSPDFactors_getS2Factors(factors, &out);
    EXPECT_EQ(values(out), (Values{9}));
    CIEDaylightSPDFactors_getS0Factors(factors, &out);
    EXPECT_EQ(values(out), (Values{1, 2}));

    CIETestColorSample* sample = CIETestColorSample_Create();
    JString name = jstring("own");
    CIETestColorSample_setValues(sample, 15, &name, &wl, &c);
    CIETestColorSample_toString(sample, &t);
    EXPECT_EQ(text(t), "TCS15 own");

    // The constants were read when the object was made; the getters ask Java.
    PhysicalConstants* physics = PhysicalConstants_Create();
    EXPECT_EQ(physics->SPEED_OF_LIGHT_c, 299792458.0);
    EXPECT_EQ(physics->PLANCK_CONSTANT_h, PhysicalConstants_getPlancksConstant(physics));
    EXPECT_EQ(physics->BOLTZMANN_CONSTANT_k, PhysicalConstants_getBoltzmannsConstant(physics));
    EXPECT_EQ(physics->AVOGADRO_NUMBER_N_A, PhysicalConstants_getAvagadrosNumber(physics));
    EXPECT_EQ(physics->JOULES_PER_ELECTRON_VOLT, PhysicalConstants_getJoulesPerElectronVolt(physics));
    PhysicalConstants copy(*physics);
    EXPECT_EQ(copy.AVOGADRO_NUMBER_N_A, 6.02214076e23);

    PhysicalConstants_Destroy(physics);
    CIETestColorSample_Destroy(sample);
    CIEDaylightSPDFactors_Destroy(factors);
    CIEObserver_Destroy(observer);
    CIEIlluminant_Destroy(cie);
    Illuminant_Destroy(lamp);
}

TEST_F(Color, AComputedColourBindsTheCallersObjectAndFeedsTheColourSpaces) {
    White white;
    CIEConstants constants;
    JString d65 = jstring("D65");
    Illuminant light = constants.getIlluminantByName(d65);
    CIEObserver observer = constants.getCIEObserverByIndex(0);

    // A perfect white under D65 is D65's white point.
    AdvancedColor* colorimeter = AdvancedColor_Create();
    EXPECT_TRUE(colorimeter->isWrappedObjectNull());  // static operations only
    CIEColor* color = CIEColor_Create();
    jobject before = color->getObject();
    ASSERT_TRUE(isInstanceOf(before, "com/brevant/varq/advancedprocessing/colorspaces/ColorSpaceDescriptor"));
    EXPECT_FALSE(isInstanceOf(before, "com/brevant/varq/advancedprocessing/CIEColor"));
    EXPECT_EQ(CIEColor_getX(color), 0.0);  // a plain descriptor: no CIEColor member is called on it
    EXPECT_EQ(XYZColor_getY(color), 0.0);
    AdvancedColor_computeReflectiveChromaticity(colorimeter, &white.wavelengths, &white.reflectance, &observer,
                                                &light, color);
    ASSERT_TRUE(isInstanceOf(color->getObject(), "com/brevant/varq/advancedprocessing/CIEColor"));
    EXPECT_NEAR(CIEColor_getY(color), 100.0, 1e-9);
    EXPECT_NEAR(CIEColor_getX(color), CIEColor_getXReference(color), 1e-9);
    EXPECT_NEAR(XYZColor_getZ(color), CIEColor_getZReference(color), 1e-9);  // inherited getter, same object
    EXPECT_NEAR(CIEColor_getLittleX(color) + CIEColor_getLittleY(color) + CIEColor_getLittleZ(color), 1.0, 1e-12);
    Illuminant used;
    CIEColor_getIlluminant(color, &used);
    EXPECT_TRUE(sameObject(used.getObject(), light.getObject()));
    DoubleArray spectrum;
    CIEColor_getEnergySpectrum(color, &spectrum);
    EXPECT_EQ(values(spectrum), values(white.reflectance));
    // The display constants are the Java library's, none given here: a copy reads each from the
    // field of its name, as the field holds it when the copy is made.
    bvx::testing::expectConstantsReadFromTheirFields("com/brevant/varq/advancedprocessing/CIEColor", 'I', [&] {
        CIEColor copy(*color);
        return std::vector<bvx::testing::JavaConstant>{BVX_JAVA_CONSTANT(copy, DISPLAY_2_DEGREE_D65_WHITE),
                                                       BVX_JAVA_CONSTANT(copy, DISPLAY_ICC_200_LUX_D50_WHITE),
                                                       BVX_JAVA_CONSTANT(copy, DISPLAY_DEFAULT)};
    });

    // CIELAB of the white point is L* 100, a* = b* = 0, and stays when the colour goes.
    CIEColor* copy = CIEColor_Create_2(color);
    EXPECT_TRUE(sameObject(copy->getObject(), color->getObject()));
    CIELAB* lab = CIELAB_Create_1(color);
    XYZColor* xyz = XYZColor_Create_3(color);
    EXPECT_FALSE(sameObject(xyz->getObject(), color->getObject()));  // a new Java object of its own
    xyz_Color* chromaticity = xyz_Color_Create_2(color);
    CIEColor_Destroy(color);
    EXPECT_NEAR(CIELAB_getLStar(lab), 100.0, 1e-9);
    EXPECT_NEAR(CIELAB_get_aStar(lab), 0.0, 1e-9);
    EXPECT_NEAR(CIELAB_getChroma(lab), 0.0, 1e-9);
    EXPECT_NEAR(XYZColor_getY(xyz), 100.0, 1e-9);
    EXPECT_NEAR(xyz_Color_get_x(chromaticity), CIEColor_getLittleX(copy), 1e-12);
    EXPECT_EQ(CIEColor_getColorDifference(copy, xyz), 0.0);

    // An emissive colour is scaled to Y = 100; the Varq factory builds spaces from it.
    CIEColor emissive = colorimeter->computeEmissiveChromaticity(white.wavelengths, white.reflectance, observer, light);
    EXPECT_NEAR(emissive.getY(), 100.0, 1e-9);
    Varq* varq = Varq_Create();
    CIELAB* made = CIELAB_Create();
    Varq_createCIELAB(varq, copy, made);
    EXPECT_NEAR(CIELAB_getLStar(made), 100.0, 1e-9);
    XYZColor* factoryXyz = XYZColor_Create();
    Varq_createXYZColor(varq, copy, factoryXyz);
    EXPECT_NEAR(XYZColor_getX(factoryXyz), CIEColor_getX(copy), 1e-9);

    // makeReference gives an existing colour another one.
    XYZColor* target = XYZColor_Create_1(1, 2, 3);
    XYZColor_makeReference(target, copy);
    EXPECT_NEAR(XYZColor_getX(target), CIEColor_getXReference(copy), 1e-9);
    JString t;
    XYZColor_toString(target, &t);
    EXPECT_EQ(text(t).rfind("XYZ(", 0), 0u);

    for (XYZColor* x : {xyz, factoryXyz, target}) XYZColor_Destroy(x);
    xyz_Color_Destroy(chromaticity);
    for (CIELAB* l : {lab, made}) CIELAB_Destroy(l);
    Varq_Destroy(varq);
    CIEColor_Destroy(copy);
    AdvancedColor_Destroy(colorimeter);
}

TEST_F(Color, ColourSpacesMadeWithoutArgumentsServeTheirStaticMembers) {
    // Each class's static list runs on its own Java class: 0, 3, 3, 3 and 5 values in the stand-ins.
    ColorSpaceValueArray* list = ColorSpaceValueArray_Create();
    ColorSpaceDescriptor* descriptor = ColorSpaceDescriptor_Create();
    ColorSpaceDescriptor_getColorSpaceValues(descriptor, list);
    EXPECT_EQ(ColorSpaceValueArray_getLength(list), 0);
    XYZColor* xyz = XYZColor_Create();
    XYZColor_getColorSpaceValues(xyz, list);
    EXPECT_EQ(ColorSpaceValueArray_getLength(list), 3);
    CIELAB* lab = CIELAB_Create();
    CIELAB_getColorSpaceValues(lab, list);
    ASSERT_EQ(ColorSpaceValueArray_getLength(list), 5);
    ColorSpaceValue* value = ColorSpaceValue_Create();
    EXPECT_TRUE(value->isWrappedObjectNull());
    ColorSpaceValueArray_getElementAt(list, 0, value);
    JString name;
    ColorSpaceValue_toString(value, &name);
    EXPECT_EQ(text(name), "L*");
    xyYColor* xyY = xyYColor_Create();
    xyYColor_getColorSpaceValues(xyY, list);
    EXPECT_EQ(text(list->getObjects()[2].toString()), "Y");

    // Bound to a plain descriptor, the instance members answer empty values without a Java call.
    EXPECT_TRUE(isInstanceOf(lab->getObject(), "com/brevant/varq/advancedprocessing/colorspaces/ColorSpaceDescriptor"));
    EXPECT_EQ(CIELAB_getLStar(lab), 0.0);
    CIELAB_toString(lab, &name);
    EXPECT_EQ(name.getASCII(), nullptr);
    EXPECT_EQ(XYZColor_getColorDifference(xyz, xyz), 0.0);
    EXPECT_EQ(XYZColor_getY(xyY), 0.0);

    // An xyY colour from three doubles, read through the inherited XYZColor getters.
    xyYColor* made = xyYColor_Create_1(0.25, 0.5, 40);
    EXPECT_DOUBLE_EQ(XYZColor_getY(made), 40.0);
    EXPECT_DOUBLE_EQ(XYZColor_getX(made), 20.0);
    xyYColor* fromXyz = xyYColor_Create_2(made);  // an XYZColor argument: a new Java object
    EXPECT_FALSE(sameObject(fromXyz->getObject(), made->getObject()));
    EXPECT_DOUBLE_EQ(XYZColor_getZ(fromXyz), 20.0);
    xyz_Color* chromaticity = xyz_Color_Create_1(made);
    EXPECT_DOUBLE_EQ(xyz_Color_get_y(chromaticity), 0.5);

    // The other spaces: their getters and statics reach the Java members of their own classes.
    CorrelatedColorTemperature* cct = CorrelatedColorTemperature_Create();
    CorrelatedColorTemperature_getColorSpaceValues(cct, list);
    EXPECT_EQ(ColorSpaceValueArray_getLength(list), 1);
    EXPECT_EQ(lastCall(), "com.brevant.varq.advancedprocessing.colorspaces.CorrelatedColorTemperature."
                          "getColorSpaceValues()[Lcom/brevant/varq/advancedprocessing/colorspaces/ColorSpaceValue;[]");
    CIEColor* color = CIEColor_Create();
    ColorRenderingIndex* cri = ColorRenderingIndex_Create_1(color);
    EXPECT_EQ(lastCall(), "com.brevant.varq.advancedprocessing.colorspaces.ColorRenderingIndex."
                          "<init>(Lcom/brevant/varq/advancedprocessing/CIEColor;)V[null]");
    bvx::testing::answerBoxed("isColorDeltaWithinTolerance", true);
    EXPECT_EQ(ColorRenderingIndex_isColorDeltaWithinTolerance(cri), 1);
    bvx::testing::answerBoxed("isColorDeltaWithinTolerance", false);
    EXPECT_EQ(ColorRenderingIndex_isColorDeltaWithinTolerance(cri), 0);
    ColorRenderingIndex_getSpecialCRI(cri, 9);
    EXPECT_EQ(lastCall(), "com.brevant.varq.advancedprocessing.colorspaces.ColorRenderingIndex.getSpecialCRI(I)D[9]");

    ColorSpaceValue_Destroy(value);
    ColorRenderingIndex_Destroy(cri);
    CIEColor_Destroy(color);
    CorrelatedColorTemperature_Destroy(cct);
    xyz_Color_Destroy(chromaticity);
    for (xyYColor* c : {xyY, made, fromXyz}) xyYColor_Destroy(c);
    CIELAB_Destroy(lab);
    XYZColor_Destroy(xyz);
    ColorSpaceDescriptor_Destroy(descriptor);
    ColorSpaceValueArray_Destroy(list);
}

TEST_F(Color, ConstantFilesAndSignaturesPassObjectsAndStringsToJava) {
    CIEConstants constants;
    JString a = jstring("A");
    CIEIlluminant illuminant = constants.getIlluminant(a);
    CIEConstantFileWriter* writer = CIEConstantFileWriter_Create();
    CIEConstantFileWriter_writeIlluminant(writer, &illuminant);
    EXPECT_EQ(lastCall(), "com.brevant.varq.iostreams.CIEConstantFileWriter.writeIlluminant("
                          "Lcom/brevant/varq/constants/CIEIlluminant;)V[Illuminant A]");
    CIEObserver unbound;
    CIEConstantFileWriter_writeObserver(writer, &unbound);
    EXPECT_EQ(lastCall(), "com.brevant.varq.iostreams.CIEConstantFileWriter.writeObserver("
                          "Lcom/brevant/varq/constants/CIEObserver;)V[null]");
    CIEConstantFileWriter_close(writer);
    CIEConstantFileWriter_close(writer);  // twice: two Java calls, the object stays usable
    EXPECT_NE(lastCall().find(".close()V"), std::string::npos);
    CIEConstantFileWriter_finalize(writer);
    EXPECT_NE(lastCall().find(".finalize()V"), std::string::npos);
    CIEConstantFileWriter_Destroy(writer);  // destroying calls nothing
    EXPECT_NE(lastCall().find(".finalize()V"), std::string::npos);

    CIEConstantFileReader* reader = CIEConstantFileReader_Create();
    bvx::testing::standinAnswerThrowing("getNumberOfConstants", true);
    EXPECT_EQ(CIEConstantFileReader_getNumberOfConstants(reader), 0);
    CIEConstantFileReader_Destroy(reader);
    IlluminantImporter_Destroy(IlluminantImporter_Create());
    ObserverImporter_Destroy(ObserverImporter_Create());

    JString file = jstring("observers.cie"), hash = jstring("5f3a");
    BVXSignature* signature = BVXSignature_Create_1(&file, &hash);
    BVXSignature* target = BVXSignature_Create();
    EXPECT_TRUE(target->isWrappedObjectNull());
    *target = *signature;
    JString out;
    BVXSignature_getFileName(target, &out);
    EXPECT_EQ(text(out), "observers.cie");
    BVXSignature_getHash(signature, &out);
    EXPECT_EQ(text(out), "5f3a");
    BVXSignature_Destroy(signature);
    BVXSignature_Destroy(target);
}

}  // namespace
