package com.brevant.kalvador.constants;

/**
 * Stand-in of the USB identifiers of the supported devices, and the product information of one
 * device: its name, a description, its vendor and its product identifier.
 */
public class USBProductInfo {
    public static final int BVX_VENDOR_ID = 0x3A7E;
    public static final int ZLT6000_PRODUCT_ID = 0x5101;
    public static final int QTM7500USB_PRODUCT_ID = 0x5102;
    public static final int GVN_PRODUCT_ID = 0x5103;
    public static final int KW6000_PRODUCT_ID = 0x5104;
    public static final int LTF768_PRODUCT_ID = 0x5105;
    public static final int LTF384_PRODUCT_ID = 0x5106;
    public static final int KW8000_PRODUCT_ID = 0x5107;
    public static final int ZLT370_PRODUCT_ID = 0x5108;
    public static final int KW6000Plus_PRODUCT_ID = 0x5109;
    public static final int JX38000_PRODUCT_ID = 0x510A;
    public static final int ZLT6000Plus_PRODUCT_ID = 0x510B;
    public static final int ZLT8000_PRODUCT_ID = 0x510C;
    public static final int ZLT190_PRODUCT_ID = 0x510D;
    public static final int ZLT140_PRODUCT_ID = 0x510E;
    public static final int ZLT280_PRODUCT_ID = 0x510F;
    public static final int T4619_PRODUCT_ID = 0x5110;
    public static final int VALMOR_PRODUCT_ID = 0x5111;
    public static final int MARLO_USB_PRODUCT_ID = 0x5112;
    public static final int VESK_PRO_6000_PRODUCT_ID = 0x5113;
    public static final int VESK6000_PRODUCT_ID = 0x5114;
    public static final int QIV_PRODUCT_ID = 0x5115;
    public static final int LTFROWAN384_PRODUCT_ID = 0x5116;
    public static final int LTFROWAN768_PRODUCT_ID = 0x5117;
    public static final int KMT_PRODUCT_ID = 0x5118;
    public static final int DEFAULT_PRODUCT_ID = 0xFFFF;
    public static final int CENTICE_VENDOR_ID = 0x1D6C;
    public static final int DXVRAMAN_PRODUCT_ID = 0x5119;
    public static final int WJQ_ID = 0x511A;
    public static final int RQ730_ID = 0x511B;
    public static final int WJQ_UV_ID = 0x511C;

    private static final USBProductInfo[] KNOWN = {
        new USBProductInfo("ZLT6000", "ZLT6000, USB", BVX_VENDOR_ID, ZLT6000_PRODUCT_ID),
        new USBProductInfo("QTM7500USB", "QTM7500USB, USB", BVX_VENDOR_ID, QTM7500USB_PRODUCT_ID),
        new USBProductInfo("GVN", "GVN, USB", BVX_VENDOR_ID, GVN_PRODUCT_ID),
        new USBProductInfo("KW6000", "KW6000, USB", BVX_VENDOR_ID, KW6000_PRODUCT_ID),
        new USBProductInfo("LTF768", "LTF768, USB", BVX_VENDOR_ID, LTF768_PRODUCT_ID),
        new USBProductInfo("LTF384", "LTF384, USB", BVX_VENDOR_ID, LTF384_PRODUCT_ID),
        new USBProductInfo("KW8000", "KW8000, USB", BVX_VENDOR_ID, KW8000_PRODUCT_ID),
        new USBProductInfo("ZLT370", "ZLT370, USB", BVX_VENDOR_ID, ZLT370_PRODUCT_ID),
        new USBProductInfo("KW6000Plus", "KW6000Plus, USB", BVX_VENDOR_ID, KW6000Plus_PRODUCT_ID),
        new USBProductInfo("JX38000", "JX38000, USB", BVX_VENDOR_ID, JX38000_PRODUCT_ID),
        new USBProductInfo("ZLT6000Plus", "ZLT6000Plus, USB", BVX_VENDOR_ID, ZLT6000Plus_PRODUCT_ID),
        new USBProductInfo("ZLT8000", "ZLT8000, USB", BVX_VENDOR_ID, ZLT8000_PRODUCT_ID),
        new USBProductInfo("ZLT190", "ZLT190, USB", BVX_VENDOR_ID, ZLT190_PRODUCT_ID),
        new USBProductInfo("ZLT140", "ZLT140, USB", BVX_VENDOR_ID, ZLT140_PRODUCT_ID),
        new USBProductInfo("ZLT280", "ZLT280, USB", BVX_VENDOR_ID, ZLT280_PRODUCT_ID),
        new USBProductInfo("T4619", "T4619, USB", BVX_VENDOR_ID, T4619_PRODUCT_ID),
        new USBProductInfo("VALMOR", "VALMOR, USB", BVX_VENDOR_ID, VALMOR_PRODUCT_ID),
        new USBProductInfo("MARLO", "MARLO, USB", BVX_VENDOR_ID, MARLO_USB_PRODUCT_ID),
        new USBProductInfo("VESK PRO 6000", "VESK PRO 6000, USB", BVX_VENDOR_ID, VESK_PRO_6000_PRODUCT_ID),
        new USBProductInfo("VESK6000", "VESK6000, USB", BVX_VENDOR_ID, VESK6000_PRODUCT_ID),
        new USBProductInfo("QIV", "QIV, USB", BVX_VENDOR_ID, QIV_PRODUCT_ID),
        new USBProductInfo("LTFROWAN384", "LTFROWAN384, USB", BVX_VENDOR_ID, LTFROWAN384_PRODUCT_ID),
        new USBProductInfo("LTFROWAN768", "LTFROWAN768, USB", BVX_VENDOR_ID, LTFROWAN768_PRODUCT_ID),
        new USBProductInfo("KMT", "KMT, USB", BVX_VENDOR_ID, KMT_PRODUCT_ID),
        new USBProductInfo("DXVRAMAN", "DXVRAMAN, USB", CENTICE_VENDOR_ID, DXVRAMAN_PRODUCT_ID),
        new USBProductInfo("WJQ", "WJQ, USB", BVX_VENDOR_ID, WJQ_ID),
        new USBProductInfo("RQ730", "RQ730, USB", BVX_VENDOR_ID, RQ730_ID),
        new USBProductInfo("WJQ UV", "WJQ UV, USB", BVX_VENDOR_ID, WJQ_UV_ID),
    };

    private final String productName;
    private final String description;
    private final int vendorId;
    private final int productId;

    public USBProductInfo(String productName, String description, int vendorId, int productId) {
        this.productName = productName;
        this.description = description;
        this.vendorId = vendorId;
        this.productId = productId;
    }

    /** The information of a known device; null for an unknown one. */
    public static USBProductInfo getProductInfo(int vendorId, int productId) {
        for (USBProductInfo info : KNOWN) {
            if (info.vendorId == vendorId && info.productId == productId) return info;
        }
        return null;
    }

    @Override
    public String toString() {
        return productName + " (" + description + ") " + String.format("%04x:%04x", vendorId, productId);
    }
}
