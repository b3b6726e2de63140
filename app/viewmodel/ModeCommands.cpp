/*
 * Carries out the mode commands of a graph window: a command has the factory build a handler and
 * hands it to the host, either to replace the window's own or to open a new window. The factory
 * reads the shared store at the moment a handler is made, so the measurement wizard must run
 * before that for a new reference to count. The factory does not own what its pointers refer to,
 * which must stay valid while it is used.
 */
#include "ModeCommands.h"

namespace sorvanta {

// Null when there is no store or it holds no dark yet; Reference() follows the same rule.
const SpectrumRecord* HandlerFactory::Dark() const { return store && store->darkPresent ? &store->dark : nullptr; }

const SpectrumRecord* HandlerFactory::Reference() const {
    return store && store->referencePresent ? &store->reference : nullptr;
}

void HandlerFactory::Connect(CSpectrumHandler& handler, bool measuring) const {
    handler.SetNode(measuring ? node : nullptr);
    handler.SetLanguage(language);
    handler.SetElementLibrary(library);
}

std::unique_ptr<CSpectrumHandler> HandlerFactory::MakeIntensity() const {
    auto handler = std::make_unique<CIntensityHandler>();
    Connect(*handler, true);
    return handler;
}

std::unique_ptr<CSpectrumHandler> HandlerFactory::MakeAbsorbance() const {
    auto handler = std::make_unique<CAbsorbHandler>(Reference(), Dark());
    Connect(*handler, true);
    return handler;
}

std::unique_ptr<CSpectrumHandler> HandlerFactory::MakeTransmission() const {
    auto handler = std::make_unique<CTransmissionHandler>(Reference(), Dark());
    Connect(*handler, true);
    return handler;
}

std::unique_ptr<CBeerlawHandler> HandlerFactory::MakeConcentration(const CConcentWizard& wizard) const {
    auto handler = std::make_unique<CBeerlawHandler>(Reference(), Dark());
    Connect(*handler, true);
    handler->SetConcentrationModel(wizard.GetConcentrationModel());
    handler->SetCalibrationSamples(wizard.samples);
    // With the wizard's default values this passes 380 and 0 for Beer-Lambert, and 380 and 780 for
    // a calibration.
    handler->SetAnalysisWavelengths(wizard.AnalysisWavelength(), wizard.AnalysisBandEnd());
    handler->SetConcentrationUnits(wizard.concentrationUnits);
    return handler;
}

std::unique_ptr<CSpectrumHandler> HandlerFactory::MakeFileViewer() const {
    auto handler = std::make_unique<CSpectrumHandler>();
    Connect(*handler, false);
    return handler;
}

void RunIntensityCommand(ModeCommandHost& host, const HandlerFactory& factory) {
    // The 0.0 asks for no preset of the y range.
    host.ReplaceHandler(factory.MakeIntensity(), 0.0);
}

namespace {

// Absorbance and transmission need a reference: the wizard takes one first.
bool EnsureReference(ModeCommandHost& host, const HandlerFactory& factory) {
    const DarkReferenceStore* store = factory.Store();
    if (store != nullptr && store->referencePresent) return true;
    // The wizard's code alone decides: anything but kWizardCancel lets the command go on.
    return host.RunMeasurementWizard(true) != kWizardCancel;
}

}  // namespace

void RunAbsorbanceCommand(ModeCommandHost& host, const HandlerFactory& factory) {
    if (EnsureReference(host, factory)) host.ReplaceHandler(factory.MakeAbsorbance(), kAbsorbancePresetTop);
}

void RunTransmissionCommand(ModeCommandHost& host, const HandlerFactory& factory) {
    if (EnsureReference(host, factory)) host.ReplaceHandler(factory.MakeTransmission(), kTransmissionPresetTop);
}

void RunConcentrationCommand(ModeCommandHost& host, const HandlerFactory& factory) {
    // Tested first, so the user is not led through the wizards only to be refused the window.
    if (host.GraphWindowCount() >= kMaximumGraphWindows) {
        host.RefuseThirdWindow();
        return;
    }
    if (!host.AnyAbsorbanceWindow() && host.RunMeasurementWizard(false) == kWizardCancel) {
        return;
    }
    const int mode = host.CurrentMode();
    // In a mode other than these two the window keeps its handler.
    if (!host.AnyAbsorbanceWindow() && (mode == kIntensityMode || mode == kTransmissionMode)) {
        host.ReplaceHandler(factory.MakeAbsorbance(), kAbsorbancePresetTop);
    }
    CConcentWizard wizard;
    // Cancelling here does not undo a change to absorbance made above.
    if (host.RunConcentrationWizard(wizard) == kWizardCancel) {
        return;
    }
    host.OpenWindowWith(factory.MakeConcentration(wizard));
}

}  // namespace sorvanta
