// The constants classes: every value equals the Java class's static field, read when the object
// is made; and the members that some of them wrap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErrorCode.h"
#include "ExternalTriggerMode.h"
#include "JavaInspector.h"
#include "JavaValues.h"
#include "Kalvador_flat.h"
#include "OpCodes.h"
#include "USBConstants.h"
#include "USBProductInfo.h"
#include "WrapperTables.h"

namespace {

using bvx::testing::expectJavaConstants;
using bvx::testing::JavaConstant;

// Shortens the lists below. A macro ignores the enclosing namespace, so the name stays defined to
// the end of the file.
#define C(object, field) BVX_JAVA_CONSTANT(object, field)

// Lists the constants of any OpCodes object in one fixed order, so that lists from two objects can
// be compared index by index. A constant added here also changes the count of 58 that the test
// below expects.
std::vector<JavaConstant> opCodesOf(const OpCodes& o) {
    return {C(o, OP_INIT), C(o, OP_ITIME), C(o, OP_STROBE), C(o, OP_POWERDOWN), C(o, OP_GETINFO), C(o, OP_PUTINFO),
            C(o, OP_REQUESTSPEC), C(o, OP_SETTRIGMODE), C(o, OP_PLUGINCOUNT), C(o, OP_PLUGIN), C(o, OP_PLUGINDETECT),
            C(o, OP_STOPSPEC), C(o, OP_STATUS), C(o, OP_I2CREAD), C(o, OP_I2CWRITE), C(o, OP_SPIREAD),
            C(o, OP_SPIWRITE), C(o, OP_FPGAWRITE), C(o, OP_FPGAREAD), C(o, OP_READTEMP), C(o, OP_GETIRCAL),
            C(o, OP_SETIRCAL), C(o, OP_PSOCREAD), C(o, OP_PSOCREAD_LTF), C(o, OP_PSOCWRITE), C(o, OP_PSOCWRITE_LTF),
            C(o, OP_IRTE), C(o, OP_HIGHGAIN), C(o, OP_FANON), C(o, OP_DACINIT), C(o, OP_DACREAD), C(o, OP_DACWRITE),
            C(o, OP_ADCRATE), C(o, OP_SETMCLK_ADC), C(o, OP_SETMCLK_6000), C(o, OP_FANENABLE_JX),
            C(o, OP_TECENABLE_JX), C(o, OP_READTEC_JX), C(o, OP_TECSETTEMP_JX), C(o, OP_SETCHANNEL),
            C(o, OP_CONTSTROBE), C(o, OP_RQ730_GETTEMP), C(o, OP_RQ730_SETLEDMODE), C(o, OP_RQ730_PUTINFO),
            C(o, OP_RQ730_GETINFO), C(o, OP_RQ730_SETDAVALUE), C(o, OP_RQ730_LOADINFO), C(o, OP_RQ730_SAVEINFO),
            C(o, OP_D2SETR), C(o, OP_D2WRITEDCP), C(o, OP_D2READR), C(o, OP_BADPIX_READ), C(o, OP_BADPIX_WRITE),
            C(o, OP_QIV_GET_NUMBER_OF_CHANNELS), C(o, OP_QIV_SET_SELECTED_CHANNEL), C(o, OP_QUERY_PIXEL_INFO),
            C(o, OP_QIV_READ_INFO_SLOT), C(o, SYNCH_BYTE)};
}

TEST(Constants, EveryValueIsTheJavaClasssOwn) {
    OpCodes opCodes;
    std::vector<JavaConstant> ops = opCodesOf(opCodes);
    // Guards the list itself: 57 names starting with OP_ and SYNCH_BYTE. The assertion is fatal,
    // so a shortened list cannot pass by comparing fewer values.
    ASSERT_EQ(ops.size(), 58u);
    expectJavaConstants("com/brevant/kalvador/constants/OpCodes", ops, true);
    // Java bytes are signed, so a value above 127 reads as 256 less: 200 would appear as -56. The
    // C++ field must hold that negative number to equal the Java one.
    EXPECT_LT(opCodes.SYNCH_BYTE, 0);  // a byte above 127 keeps its sign
    // A second object fills its fields anew, and they must agree with the first. Both lists come
    // from opCodesOf, so they have equal length and the index i names the same constant in each.
    OpCodes second;
    std::vector<JavaConstant> again = opCodesOf(second);
    for (size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(again[i].native, ops[i].native) << ops[i].name;

    // The constants are fields of the object, not static members of the C++ class, so an instance
    // is needed to reach them. A default-constructed one is enough, and the same holds for the
    // three classes below.
    USBProductInfo u;  // no Java object, the values all the same
    expectJavaConstants("com/brevant/kalvador/constants/USBProductInfo",
                     {C(u, BVX_VENDOR_ID), C(u, ZLT6000_PRODUCT_ID), C(u, QTM7500USB_PRODUCT_ID), C(u, GVN_PRODUCT_ID),
                      C(u, KW6000_PRODUCT_ID), C(u, LTF768_PRODUCT_ID), C(u, LTF384_PRODUCT_ID), C(u, KW8000_PRODUCT_ID),
                      C(u, ZLT370_PRODUCT_ID), C(u, KW6000Plus_PRODUCT_ID), C(u, JX38000_PRODUCT_ID),
                      C(u, ZLT6000Plus_PRODUCT_ID), C(u, ZLT8000_PRODUCT_ID), C(u, ZLT190_PRODUCT_ID),
                      C(u, ZLT140_PRODUCT_ID), C(u, ZLT280_PRODUCT_ID), C(u, T4619_PRODUCT_ID), C(u, VALMOR_PRODUCT_ID),
                      C(u, MARLO_USB_PRODUCT_ID), C(u, VESK_PRO_6000_PRODUCT_ID), C(u, VESK6000_PRODUCT_ID),
                      C(u, QIV_PRODUCT_ID), C(u, LTFROWAN384_PRODUCT_ID), C(u, LTFROWAN768_PRODUCT_ID),
                      C(u, KMT_PRODUCT_ID), C(u, DEFAULT_PRODUCT_ID), C(u, CENTICE_VENDOR_ID), C(u, DXVRAMAN_PRODUCT_ID),
                      C(u, WJQ_ID), C(u, RQ730_ID), C(u, WJQ_UV_ID)});

    ErrorCode e;
    expectJavaConstants("com/brevant/kalvador/constants/ErrorCode",
                     {C(e, ERROR_CODE_NORMAL), C(e, ERROR_CODE_INTERLOCK), C(e, ERROR_CODE_GATED_MODE),
                      C(e, ERROR_TRIGGER_MODE), C(e, ERROR_CODE_DEEPWELL_MODE)});
    ExternalTriggerMode t;
    expectJavaConstants("com/brevant/kalvador/constants/ExternalTriggerMode",
                     {C(t, EXTERNAL_TRIGGER_NORMAL), C(t, EXTERNAL_TRIGGER_SOFTWARE),
                      C(t, EXTERNAL_TRIGGER_SYNCHRONIZATION), C(t, EXTERNAL_TRIGGER_HARDWARE), C(t, TRIGGER_SINGLE_SHOT),
                      C(t, SELF_TRIGGER_NORMAL), C(t, SELF_TRIGGER_SOFTWARE), C(t, SELF_TRIGGER_SYNCHRONIZATION),
                      C(t, SELF_TRIGGER_HARDWARE)});
    USBConstants c;
    expectJavaConstants("com/brevant/kalvador/constants/USBConstants",
                     {C(c, EP_DATA_OUT), C(c, EP_HIGH_SPEED_IN_1), C(c, EP_HIGH_SPEED_IN_2), C(c, EP_DATA_IN)});
}

TEST(Constants, AnUnboundErrorCodeHoldsTheValuesAndAnswersDefaults) {
    ErrorCode unbound;
    EXPECT_EQ(unbound.isWrappedObjectNull(), 1);
    // The expected value is read straight from the Java class, not written here as a number, so
    // the check holds whatever value Java defines.
    EXPECT_EQ(unbound.ERROR_TRIGGER_MODE, bvx::testing::staticIntField("com/brevant/kalvador/constants/ErrorCode",
                                                                      "ERROR_TRIGGER_MODE"));
    // With no Java object behind it, a member call answers with a default that the caller can
    // still use: 0, an array of length 0, or a string whose text pointer is null.
    EXPECT_EQ(unbound.getErrorCount(), 0);
    EXPECT_EQ(unbound.getAllErrorResponses().getLength(), 0);
    EXPECT_EQ(unbound.getIngoreResponse().getASCII(), nullptr);

    // Error codes are separate bits joined with |, so a single integer carries several errors and
    // the two given here count as 2. The unbound object serves only as the source of the
    // constants.
    ErrorCode* codes = ErrorCode_Create_1(unbound.ERROR_CODE_INTERLOCK | unbound.ERROR_TRIGGER_MODE);
    ASSERT_EQ(codes->isWrappedObjectNull(), 0);
    EXPECT_EQ(codes->getErrorCount(), 2);
    EXPECT_EQ(codes->isErrorCodeSet(unbound.ERROR_CODE_INTERLOCK), 1);
    EXPECT_EQ(codes->isErrorCodeSet(unbound.ERROR_CODE_GATED_MODE), 0);
    codes->setCodeIgnored(unbound.ERROR_TRIGGER_MODE, 2);  // any nonzero value is true
    // The pointer from the flat create function is an ordinary ErrorCode, so member calls and flat
    // calls can be mixed and act on the same state.
    EXPECT_EQ(ErrorCode_isCodeIgnored(codes, unbound.ERROR_TRIGGER_MODE), 1);
    codes->setErrorCode(unbound.ERROR_CODE_DEEPWELL_MODE, 1);
    // Ignoring a code takes it out of the reported set. The object began with interlock and
    // trigger mode; ignoring trigger mode leaves interlock, and adding deep well gives the two
    // expected here.
    EXPECT_EQ(codes->getErrorCodes(), unbound.ERROR_CODE_INTERLOCK | unbound.ERROR_CODE_DEEPWELL_MODE);
    JStringArray* responses = JStringArray_Create();
    ErrorCode_getAllErrorResponses(codes, responses);
    // The length is asserted fatally because element 0 is read next. It matches the two codes
    // still reported, with the ignored one giving no response.
    ASSERT_EQ(JStringArray_getLength(responses), 2);
    EXPECT_STREQ(responses->getObjects()[0].getASCII(), "The interlock is open");
    // The array owns nothing the test needs later, but its strings must be read before this call,
    // as the text is reached through its elements.
    JStringArray_Destroy(responses);
    // EXPECT_STREQ accepts null pointers and treats two of them as equal, so a missing text is
    // compared here without being dereferenced.
    EXPECT_STREQ(codes->getErrorResponse(99).getASCII(), nullptr);  // Java knows no such code
    EXPECT_STREQ(codes->getIngoreResponse().getASCII(), "The error is ignored");
    ErrorCode_Destroy(codes);
}

TEST(Constants, ATriggerModeObjectAnswersForItsCode) {
    // Made without a code, this object has no Java counterpart and only supplies the values; the
    // one below is given a code and gets a Java object to answer its calls.
    ExternalTriggerMode constants;
    ExternalTriggerMode mode(constants.SELF_TRIGGER_HARDWARE);
    EXPECT_EQ(mode.getExternalTriggerMode(), constants.SELF_TRIGGER_HARDWARE);
    // These getters return the fixed code of the mode in their name, whatever mode the object
    // holds. Only getExternalTriggerMode and toString depend on the code it was made with.
    EXPECT_EQ(mode.getSelfTriggerSynchronization(), constants.SELF_TRIGGER_SYNCHRONIZATION);
    EXPECT_EQ(mode.getTriggerInternalSingleShot(), constants.TRIGGER_SINGLE_SHOT);
    EXPECT_STREQ(mode.toString().getASCII(), "Self trigger, hardware");
    ExternalTriggerMode* flat = ExternalTriggerMode_Create_1(constants.EXTERNAL_TRIGGER_SOFTWARE);
    EXPECT_EQ(ExternalTriggerMode_getExternalTriggerMode(flat), constants.EXTERNAL_TRIGGER_SOFTWARE);
    ExternalTriggerMode_Destroy(flat);
    // The member call needs a Java object and so answers 0, whereas the fields of the same object
    // were filled without one.
    EXPECT_EQ(constants.getExternalTriggerHardware(), 0);  // no Java object: the default
}

TEST(Constants, ProductInformationIsLookedUpStatically) {
    USBProductInfo unbound;
    // The lookup is a static Java method, so it works on a wrapper that has no Java object. The
    // result is a separate wrapper, bound only if the product is known.
    USBProductInfo known = unbound.getProductInfo(unbound.BVX_VENDOR_ID, unbound.ZLT6000_PRODUCT_ID);
    ASSERT_EQ(known.isWrappedObjectNull(), 0);
    EXPECT_EQ(bvx::testing::javaToString(known.getObject()), "ZLT6000 (ZLT6000, USB) 3a7e:5101");
    // The product ID alone is not enough: the same ID that was found above gives an unbound result
    // under another vendor.
    EXPECT_EQ(unbound.getProductInfo(unbound.CENTICE_VENDOR_ID, unbound.ZLT6000_PRODUCT_ID).isWrappedObjectNull(), 1);

    JString name, description;
    name.setASCII("Bench rig");
    description.setASCII("a test device");
    // 0xABCD is 43981, more than a signed 16-bit number can hold, so the ID must cross as a wider
    // integer to print as abcd. The text form shows both IDs as lower-case hexadecimal.
    USBProductInfo* made = USBProductInfo_Create_1(&name, &description, 0x1234, 0xABCD);
    EXPECT_EQ(bvx::testing::javaToString(made->getObject()), "Bench rig (a test device) 1234:abcd");
    // The same object is passed as the one called on and as the output, so the call must finish
    // with it before storing the result. Afterwards it stands for the product found, no longer for
    // the bench rig, and is still destroyed just once.
    USBProductInfo_getProductInfo(made, unbound.BVX_VENDOR_ID, unbound.RQ730_ID, made);
    EXPECT_EQ(bvx::testing::javaToString(made->getObject()), "RQ730 (RQ730, USB) 3a7e:511b");
    USBProductInfo_Destroy(made);
}

}  // namespace
