#pragma once
// The motion-controller commands of the accessories, one row per command package, for the tests
// that go through them all. The accessory classes themselves, these packages' classes among them,
// are listed from their binding files (BVX_CLASSES_OF_DRIVER_ACCESSORIES).

#include "Kalvador_class_lists.h"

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
