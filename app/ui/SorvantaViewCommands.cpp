// The graph window's commands (the mode changes are beside the mode host): saving and copying the curve, dark and reference,
// overlays, the display range and the zoom commands, reference lines, the visible band, the scan
// dialogs and printing.

#include <wx/printdlg.h>

#include "AppTexts.h"
#include "ClipboardCopy.h"
#include "Commands.h"
#include "DialogSupport.h"
#include "EmissionLineLibrary.h"
#include "FileMessages.h"
#include "GraphWindow.h"
#include "LanguageLoader.h"
#include "MainFrame.h"
#include "MessageBoxes.h"
#include "MessageTexts.h"
#include "ReferenceLineDialog.h"
#include "ScanSettings.h"
#include "SettingsDialogs.h"
#include "SorvantaApp.h"
#include "SorvantaView.h"
#include "SpectrometerNode.h"
#include "SpectrumWaitTexts.h"
#include "ViewCommands.h"
#include "ViewPrinting.h"

namespace sorvanta {

namespace {

wxWindow* DialogParent(wxWindow* view) { return wxGetTopLevelParent(view); }

}  // namespace

void CSorvantaView::BindCommands() {
    const struct {
        int command;
        void (CSorvantaView::*run)();
    } table[] = {
        {kCmdSaveSpectrum, &CSorvantaView::OnSaveSpectrum},
        {kCmdStoreReference, &CSorvantaView::OnStoreReference},
        {kCmdStoreDark, &CSorvantaView::OnStoreDark},
        {kCmdIntensityMode, &CSorvantaView::OnIntensityMode},
        {kCmdAbsorbanceMode, &CSorvantaView::OnAbsorbanceMode},
        {kCmdTransmissionMode, &CSorvantaView::OnTransmissionMode},
        {kCmdConcentrationMode, &CSorvantaView::OnConcentrationMode},
        {kCmdAddOverlay, &CSorvantaView::OnAddOverlay},
        {kCmdDisplayRange, &CSorvantaView::OnDisplayRange},
        {kCmdFitToData, &CSorvantaView::OnFitToData},
        {kCmdFullScale, &CSorvantaView::OnFullScale},
        {kCmdReferenceLines, &CSorvantaView::OnReferenceLines},
        {kCmdVisibleBand, &CSorvantaView::OnToggleVisibleBand},
        {kCmdCopyData, &CSorvantaView::OnCopyDataToClipboard},
    };
    for (const auto& c : table) {
        const int command = c.command;
        const auto run = c.run;
        Bind(wxEVT_MENU, [this, command, run](wxCommandEvent&) { RunInTurn(command, [this, run] { (this->*run)(); }); },
             WindowIdOf(command));
    }
    for (int command : {kCmdPrint, kCmdPrintDirect, kCmdPrintButton, kCmdPrintPreview}) {
        Bind(wxEVT_MENU, [this, command](wxCommandEvent&) {
            RunInTurn(command, [this, command] { OnPrint(command == kCmdPrintPreview); });
        }, WindowIdOf(command));
    }
    for (int command : {kCmdInertFirst, kCmdInertSecond}) {
        Bind(wxEVT_MENU, [](wxCommandEvent&) {}, WindowIdOf(command));
    }
    for (int command = kCmdSaveSpectrum; command <= kCmdCopyData; ++command) {
        if (!IsViewCommand(command)) continue;
        Bind(wxEVT_UPDATE_UI, [this, command](wxUpdateUIEvent& e) { e.Enable(CommandEnabledNow(command)); },
             WindowIdOf(command));
    }
    for (int command : {kCmdPrint, kCmdPrintDirect, kCmdPrintPreview, kCmdInertFirst, kCmdInertSecond}) {
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, WindowIdOf(command));
    }
    // The scan dialogs follow the application's rule for the scan commands; they take their turn.
    auto dialogInTurn = [this](int command, void (CSorvantaView::*run)()) {
        Bind(wxEVT_MENU, [this, command, run](wxCommandEvent&) {
            commands.Run(command, [this, run] { (this->*run)(); }, false);
        }, WindowIdOf(command));
    };
    dialogInTurn(kCmdIntegrationTimeDialog, &CSorvantaView::OnIntegrationTimeDialog);
    dialogInTurn(kCmdAverageDialog, &CSorvantaView::OnAverageDialog);
    dialogInTurn(kCmdBoxcarDialog, &CSorvantaView::OnBoxcarDialog);
}

bool CSorvantaView::CommandEnabledNow(int command) const {
    return ViewCommandEnabled(command, GetDocument().Handler() != nullptr, HandlerModeType(), node && node->IsOpened());
}

void CSorvantaView::RunInTurn(int command, std::function<void()> run) {
    // A disabled command is never carried out, whoever sends it: the state may also have changed
    // while it waited for its turn.
    if (!CommandEnabledNow(command)) return;
    commands.Run(command, [this, command, run] {
        if (CommandEnabledNow(command)) run();
    }, TakesDeviceSpectrum(command));
}

bool CSorvantaView::TakesDeviceSpectrum(int command) const {
    if (!CommandUsesSpectrum(command)) return false;
    // The dark and the reference are the device's latest spectrum, whatever the window shows.
    if (command == kCmdStoreDark || command == kCmdStoreReference) return true;
    // A window of files shows curves that no setting changes.
    const CSpectrumHandler* handler = GetDocument().Handler();
    return handler != nullptr && handler->Node() != nullptr;
}

// ---- the commands' wait for a spectrum ----

namespace {

// How often a wait looks whether it ends, and moves its progress window's bar.
constexpr int kWaitTickMs = 100;

}  // namespace

void CSorvantaView::ShowCommandsWaiting(bool waiting) {
    if (waiting) {
        // The busy cursor tells the person that the command waits; the window answers meanwhile.
        // After a moment the progress window tells it instead.
        wxBeginBusyCursor();
        busyCursor = true;
        waitTicks.Start(kWaitTickMs);
        return;
    }
    waitTicks.Stop();
    waitProgress.reset();
    EndBusyCursor();
}

void CSorvantaView::EndBusyCursor() {
    if (busyCursor) wxEndBusyCursor();
    busyCursor = false;
}

void CSorvantaView::OnWaitTick() {
    // A window that closes is hidden until it is destroyed: its commands go with it, without a word.
    if (GetParent() != nullptr && !GetParent()->IsShown()) {
        commands.Cancel();
        return;
    }
    const DroppedCommands dropped = commands.Check();
    if (!dropped.Empty()) {
        SayWaitEnded(dropped);
        return;
    }
    if (!commands.Waiting() || commands.Waited() < SpectrumWaitProgress::kQuietWait) return;
    if (waitProgress) {
        waitProgress->Pulse();
        return;
    }
    // No busy cursor over the progress window's Cancel.
    EndBusyCursor();
    waitProgress = std::make_unique<CommandWaitProgress>(DialogParent(this), kTextWaitingForSpectrum, [this] {
        // The wait is given up at once, so that a spectrum that comes before this turn ends runs
        // none of its commands; the window goes in the next turn, not from within its own events,
        // and before the message that says what was not done.
        std::shared_ptr<CommandWaitProgress> closing(std::move(waitProgress));
        CallAfter([closing]() mutable { closing.reset(); });
        CancelWaitingCommands();
    });
}

wxWindow* CSorvantaView::WaitProgressWindow() const { return waitProgress ? waitProgress->Window() : nullptr; }

void CSorvantaView::CancelWaitingCommands() {
    const DroppedCommands dropped = commands.Cancel();
    if (dropped.Empty()) return;
    // Said once the key that gave the wait up is done with: under Windows the character of Escape
    // follows its key, and closed the message at once.
    CallAfter([this, dropped] { SayWaitEnded(dropped); });
}

void CSorvantaView::SayWaitEnded(const DroppedCommands& dropped) {
    const int integrationMs = node ? MicrosecondsToMilliseconds(node->IntegrationTime()) : 0;
    const int scans = node ? node->ScansToAverage() : 1;
    const bool givenUp = dropped.why == DroppedCommands::Why::GivenUp;
    ShowMessage(FromUtf8(SpectrumWaitEndedText(dropped, integrationMs, scans)),
                givenUp ? kApplicationTitle : kCaptionWarning, wxOK | (givenUp ? wxICON_INFORMATION : wxICON_WARNING),
                DialogParent(this));
}

// ---- the curve ----

void CSorvantaView::OnSaveSpectrum() {
    CSpectrumHandler* handler = GetDocument().Handler();
    HeldCurve curve = handler ? handler->HoldCurrentCurve() : HeldCurve{};
    if (curve.count <= 0) return;
    SaveTarget target;
    // Kept from one dialog to the next: after No to the question the dialog opens again where the
    // person was.
    std::string path;
    int filterIndex = 1;
    for (;;) {
        if (!App().askSavePath || !App().askSavePath(DialogParent(this), path, filterIndex)) return;
        target = ChooseSaveTarget(path, filterIndex);
        // A file that exists is replaced only when the person agrees; otherwise the dialog again.
        if (!SaveReplacesFile(target) ||
            ShowMessage(FromUtf8(ReplaceFileQuestion(target)), kSaveSpectrumTitle,
                        wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, DialogParent(this)) == wxYES) {
            break;
        }
    }
    char serial[kSerialNumberTextSize] = {};
    if (node) node->GetSerialNumberText(serial);
    // The rows of millions of points take seconds to make and to write: the program answers
    // meanwhile. The window may be closed by the time the file is written.
    App().Jobs().Run<FileStatus>(
        [curve = std::move(curve), mode = handler->ModeType(), target, serial = std::string(serial)] {
            return SaveSpectrum(curve.x.get(), curve.y.get(), curve.count, mode, target, serial);
        },
        [](FileStatus saved) {
            if (saved != FileStatus::Ok) {
                ShowMessage(FromUtf8(SpectrumSaveFailedText(saved)), kCaptionError, wxOK, wxGetApp().MainFrame());
            }
        });
}

void CSorvantaView::OnCopyDataToClipboard() {
    CSpectrumHandler* handler = GetDocument().Handler();
    HeldCurve curve = handler ? handler->HoldCurrentCurve() : HeldCurve{};
    if (curve.count <= 0) return;
    CopyCurveToClipboard(App().Jobs(), std::move(curve), handler->ModeType(), [] {
        ShowMessage(kTextCopyFailedNoMemory, kCaptionError, wxOK, wxGetApp().MainFrame());
    });
}

void CSorvantaView::StoreLatest(int target) {
    if (node == nullptr) return;
    SpectrumRecord latest;
    node->CopyLatestSpectrum(latest);
    App().SharedSpectra().StoreDarkOrReference(target, &latest);
}

void CSorvantaView::OnStoreReference() { StoreLatest(kStoreReference); }
void CSorvantaView::OnStoreDark() { StoreLatest(kStoreDark); }

void CSorvantaView::OnAddOverlay() {
    CSpectrumHandler* handler = GetDocument().Handler();
    if (const SpectrumRecord* current = handler ? handler->ProcessSpectrum(1) : nullptr) {
        handler->AddOverlay(current);
    }
}

// ---- ranges ----

void CSorvantaView::ApplyRange(double xFrom, double xTo, double yFrom, double yTo) {
    graph.SetRange(xFrom, xTo, yFrom, yTo);
    ClearCursor();
}

void CSorvantaView::OnDisplayRange() {
    CDlgZoomWavelength dialog(DialogParent(this), graph);
    if (dialog.ShowModal() == wxID_OK) {
        graph.SetRange(dialog.xFrom, dialog.xTo, dialog.yFrom, dialog.yTo);
    }
    ClearCursor();
}

void CSorvantaView::OnFitToData() {
    if (CSpectrumHandler* handler = GetDocument().Handler()) {
        const GraphRange r = FitToDataRange(*handler);
        ApplyRange(r.xFrom, r.xTo, r.yFrom, r.yTo);
    }
}

void CSorvantaView::OnFullScale() {
    if (CSpectrumHandler* handler = GetDocument().Handler()) {
        const GraphRange r = FullScaleRange(*handler, node ? node->MaximumIntensity() : 0);
        ApplyRange(r.xFrom, r.xTo, r.yFrom, r.yTo);
    }
}

// ---- marks on the graph ----

void CSorvantaView::OnReferenceLines() {
    CSpectrumHandler* handler = GetDocument().Handler();
    if (handler == nullptr) return;
    CDlgReferenceLine dialog(DialogParent(this));
    const CLanguageLoader* language = TextSource();
    for (const _tagReferenceElement& element : handler->ReferenceElements()) {
        const std::string display = language ? ElementDisplayName(*language, element.firstText) : element.firstText;
        dialog.shownElements.push_back({element.firstText, display, element.secondText});
    }
    dialog.ShowModal();
    // Whatever the dialog ended with, its list is what the graph marks from now on.
    std::vector<_tagReferenceElement> elements;
    for (const _tagShowElement& shown : dialog.ShownElements()) {
        _tagReferenceElement element;
        element.firstText = shown.name;
        element.secondText = shown.abbreviation;
        elements.push_back(element);
    }
    handler->SetReferenceElements(elements);
    graph.Invalidate();
}

void CSorvantaView::OnToggleVisibleBand() {
    if (CSpectrumHandler* handler = GetDocument().Handler()) {
        handler->SetVisibleBand(handler->VisibleBand() ? 0 : 1);
        graph.Invalidate();
    }
}

// ---- scan dialogs ----

// The scan dialogs' commands store only what the node takes; a value it does not take is kept
// from the device and the window, and the message says which it would take.
void CSorvantaView::SayNotStored(const std::string& message) {
    ShowMessage(FromUtf8(message), kApplicationTitle, wxOK | wxICON_EXCLAMATION, DialogParent(this));
}

void CSorvantaView::OnIntegrationTimeDialog() {
    if (node == nullptr) return;
    CDlgIntTime dialog(DialogParent(this));
    dialog.integrationTime = MicrosecondsToMilliseconds(node->IntegrationTime());
    if (dialog.ShowModal() == wxID_OK && !ApplyIntegrationTime(*node, dialog.integrationTime)) {
        SayNotStored(IntegrationRangeMessage(IntegrationRangeMs(*node)));
    }
}

void CSorvantaView::OnAverageDialog() {
    if (node == nullptr) return;
    CDlgAverage dialog(DialogParent(this));
    dialog.scansToAverage = node->ScansToAverage();
    if (dialog.ShowModal() == wxID_OK && !ApplyScansToAverage(*node, dialog.scansToAverage)) {
        SayNotStored(kScansToAverageRangeMessage);
    }
}

void CSorvantaView::OnBoxcarDialog() {
    if (node == nullptr) return;
    CDlgBoxcar dialog(DialogParent(this));
    dialog.boxcarWidth = node->BoxcarWidth();
    dialog.scansToAverage = node->ScansToAverage();
    if (dialog.ShowModal() != wxID_OK) return;
    std::string refused;
    if (!ApplyBoxcarWidth(*node, dialog.boxcarWidth)) refused += kBoxcarWidthRangeMessage;
    if (!ApplyScansToAverage(*node, dialog.scansToAverage)) {
        refused += (refused.empty() ? "" : "\n") + std::string(kScansToAverageRangeMessage);
    }
    if (!refused.empty()) SayNotStored(refused);
}

// ---- printing ----

void CSorvantaView::CapturePrintImage() {
    // The picture is taken from the screen: what the window last drew is painted first, the graph
    // whole (a paint may leave overlays for the next).
    if (auto* graphWindow = dynamic_cast<GraphWindow*>(form->Control(kIdcGraphHost))) graphWindow->PaintWholeNow();
    Update();
    printImage = CaptureWindowArea(this);
}

void CSorvantaView::OnPrint(bool preview) {
    CapturePrintImage();
    wxPrintDialogData& settings = App().PrintSettings();
    // One page, landscape A4 for the rest of the session, with the selection offered.
    settings.GetPrintData().SetOrientation(wxLANDSCAPE);
    settings.GetPrintData().SetPaperId(wxPAPER_A4);
    settings.SetMinPage(1);
    settings.SetMaxPage(1);
    settings.EnableSelection(true);
    if (preview) {
        auto* printPreview = new wxPrintPreview(new ViewPrintout(printImage), new ViewPrintout(printImage), &settings);
        if (!printPreview->IsOk()) {
            // The page is laid out for a printer: without one there is nothing to preview.
            delete printPreview;
            ShowMessage(kTextNoPrinterForPreview, kPrintPreviewTitle, wxOK | wxICON_INFORMATION, DialogParent(this));
            return;
        }
        auto* frame = new wxPreviewFrame(printPreview, DialogParent(this), kPrintPreviewTitle);
        frame->Initialize();
        frame->Show();
        return;
    }
    wxPrinter printer(&settings);
    ViewPrintout printout(printImage);
    if (printer.Print(DialogParent(this), &printout, true)) {
        settings = printer.GetPrintDialogData();
    }
}

}  // namespace sorvanta
