#pragma once
// The measurement-mode commands of a graph window without its window: the handlers they make
// (with the application's shared dark and reference, the node, the texts and the element
// library), the measurement wizard that absorbance and transmission need first, and the
// concentration command that opens a window of its own.

#include <memory>

#include "BeerlawHandler.h"
#include "ConcentrationWizardLogic.h"
#include "SpectrumHandler.h"
#include "SpectrumRecord.h"

namespace sorvanta {

class CEmissionLineLibrary;
class CLanguageLoader;
class CSpectrometerNode;

// Makes the handlers of the graph windows. A measuring handler reads the node; absorbance,
// transmission and concentration handlers get copies of the shared dark and reference, each only
// when it has been stored.
class HandlerFactory {
public:
    HandlerFactory(CSpectrometerNode* node, const DarkReferenceStore* store, const CLanguageLoader* language,
                   CEmissionLineLibrary* library)
        : node(node), store(store), language(language), library(library) {}

    std::unique_ptr<CSpectrumHandler> MakeIntensity() const;
    std::unique_ptr<CSpectrumHandler> MakeAbsorbance() const;
    std::unique_ptr<CSpectrumHandler> MakeTransmission() const;
    // The concentration handler of a finished concentration wizard: its model, samples, analysis
    // wavelength (or band) and units.
    std::unique_ptr<CBeerlawHandler> MakeConcentration(const CConcentWizard& wizard) const;
    // The handler of a window that shows spectrum files: no node, no dark, no reference.
    std::unique_ptr<CSpectrumHandler> MakeFileViewer() const;

    const DarkReferenceStore* Store() const { return store; }

private:
    void Connect(CSpectrumHandler& handler, bool measuring) const;
    const SpectrumRecord* Dark() const;
    const SpectrumRecord* Reference() const;

    CSpectrometerNode* node;
    const DarkReferenceStore* store;
    const CLanguageLoader* language;
    CEmissionLineLibrary* library;
};

// What the mode commands need of the graph window they run in and of the application.
class ModeCommandHost {
public:
    virtual ~ModeCommandHost() = default;
    // The window's handler's mode, -1 without one.
    virtual int CurrentMode() const = 0;
    // Replaces the window's handler. `presetYTo` above 0 presets the graph's y range to 0 ..
    // presetYTo until the handler's first draw sets its own.
    virtual void ReplaceHandler(std::unique_ptr<CSpectrumHandler> handler, double presetYTo) = 0;
    // The measurement wizard, its scan page preset to 5 scans and a boxcar of 5 or showing the
    // node's settings; kWizardCancel when cancelled.
    virtual int RunMeasurementWizard(bool presetSmoothing) = 0;
    virtual int RunConcentrationWizard(CConcentWizard& wizard) = 0;
    virtual int GraphWindowCount() const = 0;
    // Whether any graph window shows absorbance.
    virtual bool AnyAbsorbanceWindow() const = 0;
    // The message that refuses a third graph window.
    virtual void RefuseThirdWindow() = 0;
    // Opens a new graph window with this handler.
    virtual void OpenWindowWith(std::unique_ptr<CSpectrumHandler> handler) = 0;
};

// The graph windows the application keeps open at most.
constexpr int kMaximumGraphWindows = 2;

// The y ranges that the absorbance and transmission commands preset.
constexpr double kAbsorbancePresetTop = 3.0;
constexpr double kTransmissionPresetTop = 110.0;

void RunIntensityCommand(ModeCommandHost& host, const HandlerFactory& factory);
// Without a stored reference the measurement wizard runs first; cancelling it changes nothing.
void RunAbsorbanceCommand(ModeCommandHost& host, const HandlerFactory& factory);
void RunTransmissionCommand(ModeCommandHost& host, const HandlerFactory& factory);
// Refused with two graph windows open. Without an absorbance window the measurement wizard runs
// first, and an intensity or transmission window becomes an absorbance one; then the
// concentration wizard, whose result opens a new window.
void RunConcentrationCommand(ModeCommandHost& host, const HandlerFactory& factory);

}  // namespace sorvanta
