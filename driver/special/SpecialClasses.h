/*
 * Turns one list into whatever code a caller needs: the macro passed as X is expanded once per
 * row, so compile-time checks, test tables and calls can be generated from the same rows and
 * cannot drift apart. The list holds no state and runs nothing by itself. Rows follow one another
 * with no separator between them, so X has to bring its own comma or semicolon.
 */
#pragma once
// Every class of the network, protocol and Raman spectrometer families with its native base and
// what its default constructor makes, for tests that go through them all: X(Class, Base, Makes),
// where Makes is Object (a Java object of the class) or Nothing.

#include "Kalvador_classes.h"

// A backslash ends each row but the last, so a row added at the end needs one on the row before
// it. With X(C, B, M) defined as static_assert(std::is_base_of_v<B, C>); the QivStatus row becomes
// static_assert(std::is_base_of_v<SpectrometerStatus, QivStatus>);. Makes is stated per class and
// does not follow from the base: DXVRamanSpectrometer makes Nothing, while DXVRaman, derived from
// it, makes Object.
#define BVX_SPECIAL_CLASSES(X)                                      \
    X(Sorkel, NetworkSpectrometer, Nothing)                         \
    X(MorvatexTransport, BaseJavaClass, Object)                     \
    X(MorvatexNetwork, NetworkSpectrometer, Nothing)                \
    X(SpectrometerChannelMorvatex, SpectrometerChannel, Nothing)    \
    X(DispatchProtocolMessage, BaseJavaClass, Object)               \
    X(QivStatus, SpectrometerStatus, Object)                        \
    X(LTFStatus, SpectrometerStatus, Object)                        \
    X(SpectrometerChannelQiv, SpectrometerChannel, Nothing)         \
    X(VRDChannel, SpectrometerChannel, Nothing)                     \
    X(VRDCoefficients, BaseJavaClass, Object)                       \
    X(VRDConstants, BaseJavaClass, Object)                          \
    X(BrevantBinaryProtocolMessage, BaseJavaClass, Object)          \
    X(KMTBench, Bench, Object)                                      \
    X(KMTConfiguration, Configuration, Nothing)                     \
    X(KMTTriggerMode, ExternalTriggerMode, Nothing)                 \
    X(DXVRamanSpectrometer, USBSpectrometer, Nothing)               \
    X(DXVRamanChannel, SpectrometerChannel, Nothing)                \
    X(Laser, BaseJavaClass, Nothing)                                \
    X(DXVRamanConstants, BaseJavaClass, Object)                     \
    X(CCDShutter, BaseJavaClass, Nothing)                           \
    X(CCDShutterImpl, USBFeature, Nothing)                          \
    X(CCDShutterGUIProvider, BaseJavaClass, Nothing)                \
    X(CCDTemperature, BaseJavaClass, Nothing)                       \
    X(CCDTemperatureImpl, USBFeature, Nothing)                      \
    X(CCDTemperatureGUIProvider, BaseJavaClass, Nothing)            \
    X(LaserProvider, BaseJavaClass, Nothing)                        \
    X(LaserProviderImpl, USBFeature, Nothing)                       \
    X(LaserGUIProvider, BaseJavaClass, Nothing)                     \
    X(Status, BaseJavaClass, Nothing)                               \
    X(StatusImpl, BaseJavaClass, Object)                            \
    X(StatusGUIProvider, BaseJavaClass, Nothing)                    \
    X(MasterClockRateImpl_DXVRaman, MasterClockRateImpl, Nothing)   \
    X(WavelengthCalibrationImpl_DXVRaman, WavelengthCalibrationImpl, Nothing) \
    X(CalibrationGUIProvider, BaseJavaClass, Nothing)               \
    X(FirmwareGUIProvider, BaseJavaClass, Nothing)                  \
    X(RamanExposure, EventObject, Nothing)                          \
    X(RamanReconstruction, BaseJavaClass, Object)                   \
    X(DXVRaman, DXVRamanSpectrometer, Object)
