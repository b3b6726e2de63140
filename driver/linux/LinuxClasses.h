#pragma once
// Every class that only the Linux edition of the driver carries, with its native base, for tests
// that go through them all: X(Class, Base).

#include "Kalvador_classes.h"

#define BVX_LINUX_EDITION_CLASSES(X) \
    X(QivUSB, USBSpectrometer) \
    X(QivNetwork, NetworkSpectrometer) \
    X(MultiChannelImpl_QivUSB, USBFeature) \
    X(MultiChannelImpl_QivNetwork, BaseJavaClass) \
    X(LTF, USBSpectrometer) \
    X(LTF384, LTF) \
    X(LTF768, LTF) \
    X(LTFRowan, USBSpectrometer) \
    X(LTFRowan384, LTFRowan) \
    X(LTFRowan768, LTFRowan) \
    X(DXVRaman, DXVRamanSpectrometer) \
    X(DXVRamanCalibration, BaseJavaClass) \
    X(Calibration, BaseJavaClass) \
    X(CalibrationImpl, USBFeature) \
    X(Firmware, BaseJavaClass) \
    X(FirmwareImpl, USBFeature) \
    X(BadPixelRemoval, BaseJavaClass) \
    X(BadPixelRemovalImpl, USBFeature) \
    X(BadPixelRemovalImpl_LTF, BadPixelRemovalImpl) \
    X(BadPixelRemovalImpl_LTFRowan, BadPixelRemovalImpl) \
    X(Simulation, USBSpectrometer) \
    X(SimulationChannel, SpectrometerChannel) \
    X(SimulationImpl, BaseJavaClass) \
    X(SimulationProvider, BaseJavaClass) \
    X(SimulationGUIProvider, BaseJavaClass) \
    X(PollingTest, BaseJavaClass)
