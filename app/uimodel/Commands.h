#pragma once
// Command identifiers of the menus and the tool bar. The application's own commands keep their
// numbers; the framework's standard commands keep theirs too, so the language keys and the
// enabling rules stay keyed as everywhere else in the program.

namespace sorvanta {

enum CommandId {
    kCmdNewGraph = 40000,
    kCmdOpenSpectrum = 40002,
    kCmdSaveSpectrum = 40003,
    kCmdStoreReference = 40004,
    kCmdStoreDark = 40005,
    kCmdIntensityMode = 40006,
    kCmdAbsorbanceMode = 40007,
    kCmdTransmissionMode = 40008,
    kCmdConcentrationMode = 40009,
    kCmdAddOverlay = 40011,
    kCmdDisplayRange = 40012,
    kCmdFitToData = 40013,
    kCmdFullScale = 40014,
    kCmdPrintButton = 40015,
    kCmdReferenceLines = 40016,
    kCmdVisibleBand = 40017,
    kCmdCopyData = 40018,
    kCmdLanguage = 32813,
    kCmdIntegrationTimeDialog = 32789,
    kCmdAverageDialog = 32801,
    kCmdBoxcarDialog = 32790,
    // Two commands of the graph window that are accepted and do nothing.
    kCmdInertFirst = 32791,
    kCmdInertSecond = 32794,
    // The framework's standard commands.
    kCmdFileNew = 57600,
    kCmdFileOpen = 57601,
    kCmdFileClose = 57602,
    kCmdFileSave = 57603,
    kCmdPrintSetup = 57606,
    kCmdPrint = 57607,
    kCmdPrintDirect = 57608,
    kCmdPrintPreview = 57609,
    kCmdFirstRecentFile = 57616,
    kCmdWindowCascade = 57650,
    kCmdWindowTile = 57651,
    kCmdAppAbout = 57664,
    kCmdAppExit = 57665,
};

// The window system takes command ids below 32767 only: menus, tool bar and event bindings use
// the command's window id, which moves the program's numbers into that range one to one.
constexpr int WindowIdOf(int command) {
    return command >= 57000 ? command - 30000 : command >= 32767 ? command - 20000 : command;
}
constexpr int CommandOf(int windowId) {
    return windowId >= 27000 && windowId < 28000   ? windowId + 30000
           : windowId >= 12767 && windowId < 27000 ? windowId + 20000
                                                   : windowId;
}

}  // namespace sorvanta
