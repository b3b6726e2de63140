#pragma once
// Every class of the accessories with its native base, for tests that go through them all:
// X(Class, Base). The motion-controller commands follow as one row per command package.

#include "Kalvador_classes.h"

#define BVX_ACCESSORY_CLASSES(X) \
    X(Loxa, BaseJavaClass) \
    X(LoxaImpl, BaseJavaClass) \
    X(LoxaGUIProvider, BaseJavaClass) \
    X(LoxaVoltageSample, BaseJavaClass) \
    X(LoxaCurrentSample, BaseJavaClass) \
    X(LoxaProtocolMessages, BaseJavaClass) \
    X(Loxa420TxCalResponse, DispatchProtocolMessage) \
    X(Loxa420TxSetCalibration, DispatchProtocolMessage) \
    X(Loxa420TxSetEnable, DispatchProtocolMessage) \
    X(Loxa420TxStatusResponse, DispatchProtocolMessage) \
    X(LoxaExcitationSetEnable, DispatchProtocolMessage) \
    X(LoxaExcitationSetVoltage, DispatchProtocolMessage) \
    X(LoxaExcitationStatusResponse, DispatchProtocolMessage) \
    X(LoxaFixedInfoResponse, DispatchProtocolMessage) \
    X(LoxaGPIOSetValueRequest, DispatchProtocolMessage) \
    X(LoxaGPIOSetConfigRequest, LoxaGPIOSetValueRequest) \
    X(LoxaGPIOStatusResponse, DispatchProtocolMessage) \
    X(LoxaGetVOutResponse, DispatchProtocolMessage) \
    X(LoxaModuleCountResponse, DispatchProtocolMessage) \
    X(LoxaSample420Response, DispatchProtocolMessage) \
    X(LoxaSampleVResponse, DispatchProtocolMessage) \
    X(LoxaSet420TxCountsRequest, DispatchProtocolMessage) \
    X(LoxaSet420TxMilliampsRequest, DispatchProtocolMessage) \
    X(LoxaSetVOutCountsRequest, DispatchProtocolMessage) \
    X(LoxaSetVOutVoltsRequest, DispatchProtocolMessage) \
    X(SpectrometerPlugIn, BaseJavaClass) \
    X(SpectrometerPlugInInfo, BaseJavaClass) \
    X(USB_WJQ, SpectrometerPlugIn) \
    X(USB_WJQ_UV, SpectrometerPlugIn) \
    X(USB_RQ730, SpectrometerPlugIn) \
    X(RQ730Coefficients, BaseJavaClass) \
    X(SpectralProcessor, SpectrumHandler) \
    X(NodeGraphCertificate, BaseJavaClass) \
    X(SpectrumCertificate, NodeGraphCertificate) \
    X(VantorqueCommandBase, BaseJavaClass) \
    X(VantorqueCommandOnly, VantorqueCommandBase) \
    X(VantorqueCommandIntegerResponse, VantorqueCommandBase) \
    X(VantorqueCommandStringResponse, VantorqueCommandBase) \
    X(Node, BaseJavaClass) \
    X(KRWD232, BaseJavaClass) \
    X(VN6000HP232, BaseJavaClass)

// The command packages with interface and implementation: X(Command, operation, ReplyKind,
// takesValue), where takesValue says whether the operation takes an int after the node. Each
// package has the classes Command (the interface), CommandImpl (derived from ReplyKind) and
// CommandGUIProvider.
#define BVX_MOTION_COMMANDS(X) \
    X(BeginProgrammingSequence, beginProgrammingSequence, VantorqueCommandOnly, 0) \
    X(ClearDigitalOutput, clearDigitalOutput, VantorqueCommandOnly, 0) \
    X(DisableDrive, disableDrive, VantorqueCommandOnly, 0) \
    X(DisableProgram, disableProgram, VantorqueCommandOnly, 0) \
    X(EnableDrive, enableDrive, VantorqueCommandOnly, 0) \
    X(EnableProgram, enableProgram, VantorqueCommandOnly, 0) \
    X(EndProgramSequence, endProgramSequence, VantorqueCommandOnly, 0) \
    X(GetControllerSerialNumber, getControllerSerialNumber, VantorqueCommandStringResponse, 0) \
    X(GetControllerType, getControllerType, VantorqueCommandStringResponse, 0) \
    X(GetCurrentActualVelocity, getCurrentActualVelocity, VantorqueCommandIntegerResponse, 0) \
    X(GetMaximumSpeed, getMaximumSpeed, VantorqueCommandIntegerResponse, 0) \
    X(GetNegativeLimit, getNegativeLimit, VantorqueCommandIntegerResponse, 0) \
    X(GetNodeNumber, getNodeNumber, VantorqueCommandIntegerResponse, 0) \
    X(GetPosition, getPosition, VantorqueCommandIntegerResponse, 0) \
    X(GetPositiveLimit, getPositiveLimit, VantorqueCommandIntegerResponse, 0) \
    X(GetProgramSequence, getProgramSequence, VantorqueCommandStringResponse, 0) \
    X(GetSpeed, getSpeed, VantorqueCommandIntegerResponse, 0) \
    X(GetTargetPosition, getTargetPosition, VantorqueCommandIntegerResponse, 0) \
    X(GetTemperature, getTemperature, VantorqueCommandIntegerResponse, 0) \
    X(GetVelocity, getVelocity, VantorqueCommandIntegerResponse, 0) \
    X(LoadAbsolutePosition, loadAbsolutePosition, VantorqueCommandOnly, 1) \
    X(LoadRelativePosition, loadRelativePosition, VantorqueCommandOnly, 1) \
    X(NotifyPositionDisable, notifyPositionDisable, VantorqueCommandOnly, 0) \
    X(NotifyPositionEnable, notifyPositionEnable, VantorqueCommandOnly, 0) \
    X(ResetNode, resetNode, VantorqueCommandOnly, 0) \
    X(ResumeProgram, resumeProgram, VantorqueCommandOnly, 0) \
    X(RunHallHoming, runHallHoming, VantorqueCommandOnly, 0) \
    X(RunHomingSequence, runHomingSequence, VantorqueCommandOnly, 0) \
    X(SaveToEEPROM, saveToEEPROM, VantorqueCommandOnly, 0) \
    X(SetDigitalOutput, setDigitalOutput, VantorqueCommandOnly, 0) \
    X(SetHomePosition, setHomePosition, VantorqueCommandOnly, 0) \
    X(SetOutputDigital, setOutputDigital, VantorqueCommandOnly, 0) \
    X(SetOutputError, setOutputError, VantorqueCommandOnly, 0) \
    X(SetResponseMode, setResponseMode, VantorqueCommandOnly, 1) \
    X(SetSpeed, setSpeed, VantorqueCommandOnly, 1) \
    X(SetVelocity, setVelocity, VantorqueCommandOnly, 1) \
    X(ToggleDigitalOutput, toggleDigitalOutput, VantorqueCommandOnly, 0)

// The packages with a GUI provider only: X(Command), for the class CommandGUIProvider.
#define BVX_MOTION_GUI_ONLY_PACKAGES(X) \
    X(GetActualHomingStatus) \
    X(GetActualStatus) \
    X(GetFaultStatus) \
    X(GetOperationStatus) \
    X(GetStatus) \
    X(GetVersion)
