#pragma once
// The classes of other parts that the device features take or return, with their native bases, for
// the tests that go through every feature class: X(Class, Base). The feature classes themselves are
// listed from their binding files (BVX_CLASSES_OF_DRIVER_FEATURES).

#include "Kalvador_class_lists.h"

#define BVX_FEATURE_NEIGHBOUR_CLASSES(X)     \
    X(KMT, BaseJavaClass)                    \
    X(VRDChannel, SpectrometerChannel)       \
    X(MorvatexNetwork, NetworkSpectrometer)  \
    X(NetworkSpectrometer, USBSpectrometer)  \
    X(QTM7500USB, USBSpectrometer)           \
    X(ZLT6000, USBSpectrometer)              \
    X(SpectrometerStatus, BaseJavaClass)     \
    X(RQ730Coefficients, BaseJavaClass)
