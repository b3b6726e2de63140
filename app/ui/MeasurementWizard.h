#pragma once
// The measurement wizard's three pages: the scan settings (with the automatic integration time),
// the dark spectrum and the reference spectrum, each with a preview graph. The pages set the scan
// settings on spectrometer 0 through the node, and the take buttons store the dark and the
// reference in the application at once.

#include <cstdint>
#include <memory>

#include <wx/bmpbuttn.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "BVGraphCtrl.h"
#include "MeasurementWizardLogic.h"
#include "SpectrumRecord.h"
#include "WizardDialog.h"

namespace sorvanta {

class CSpectrometerNode;

// "Configure Integration Time". A typed setting reaches the device at once, and the preview
// shows the first spectrum taken with it without the page waiting for it. An integration time
// outside the device's limits is not taken: a note under it says so, and Next refuses it. A field
// keeps what is typed into it while it has the focus; once the person leaves it or starts a
// command, it shows what the device runs with.
class CDlgWzdScanParam : public CWizardDialog {
public:
    enum {
        kIntegrationId = 1064, kIntegrationSpinId = 1027, kPeakId = 1065, kRecommendedId = 1066, kAutoId = 1067,
        kAverageId = 1068, kAverageSpinId = 1069, kBoxcarId = 1070, kBoxcarSpinId = 1026, kGraphId = 1071,
        kIntegrationNoteId = 1161,
    };
    CDlgWzdScanParam(wxWindow* parent, CSpectrometerNode& node);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // With `readEdits` the settings are read from the edits and applied; otherwise the given ones
    // are stored and written into the edits (whose change applies them). Then the preview shows
    // the latest spectrum and its peak, and again the first spectrum taken with the settings
    // when it arrives.
    void ApplyScanSettings(int integrationMs, int scansToAverage, int boxcarWidth, bool readEdits);
    // The search of the "Set Automatically" button, ending with the page's settings applied again.
    // It shows its progress while it waits for spectra, and Cancel there gives it up.
    int AutoSetIntegrationTime();

    PageScanSettings settings;
    CBVGraphCtrl& Graph() { return graph; }

private:
    void ShowPreview();
    // Puts the field back to what the device runs with when the node refused its text.
    void ShowWhatRuns(wxTextCtrl* edit);
    // The up-down buttons stand where their fields do.
    void SyncSpins();
    void OnPreviewTimer(wxTimerEvent& event);

    CSpectrometerNode& node;
    SpectrumRecord record;
    CBVGraphCtrl graph;
    wxTextCtrl* integration;
    wxTextCtrl* average;
    wxTextCtrl* boxcar;
    wxTextCtrl* peak;
    wxTextCtrl* recommended;
    wxStaticText* integrationNote;
    // Looks for the first spectrum taken with the settings applied last: one stored after
    // `previewAfter`.
    wxTimer previewTimer;
    std::uint64_t previewAfter = 0;
    bool searchGivenUp = false;  // the user cancelled the last search: no message says it failed
    bool searching = false;      // the device runs at the search's own settings meanwhile
};

// "Take Dark Spectrum" and "Take Reference": a take button, a preview and the page's settings,
// which the page applies when it opens.
class CDlgWzdTake : public CWizardDialog {
public:
    enum Kind { kDark, kReference };
    CDlgWzdTake(wxWindow* parent, Kind kind, CSpectrometerNode& node, DarkReferenceStore& store);

    bool TransferDataToWindow() override;
    // The take button: the next spectrum taken with the page's settings into the preview and
    // into the application's store. A long acquisition shows its progress; Cancel there takes
    // nothing.
    void Take();

    int TakeButtonId() const { return kind == kDark ? 1075 : 1072; }
    int ForwardButtonId() const { return kind == kDark ? kWizardNext : kWizardFinish; }
    PageScanSettings settings;
    CBVGraphCtrl& Graph() { return graph; }

private:
    Kind kind;
    CSpectrometerNode& node;
    DarkReferenceStore& store;
    SpectrumRecord record;
    CBVGraphCtrl graph;
    std::uint64_t storedAtApply = 0;  // the node's spectra when the page applied its settings
};

// The three pages, run in order; destroyed in the reverse order. The take pages are made when
// first shown: made with the scan page, they held the program for a further 100 ms under Windows
// on a busy machine before anything showed.
class MeasurementWizard : public MeasurementWizardPages {
public:
    MeasurementWizard(wxWindow* parent, CSpectrometerNode& node, DarkReferenceStore& store);

    // kWizardCancel when cancelled, else the reference page's code.
    int Run() { return RunMeasurementWizard(*this, node); }

    int ShowScanPage() override { return scanPage.ShowPage(); }
    int ShowDarkPage() override { return ShowTakePage(darkPage, CDlgWzdTake::kDark, darkSettings); }
    int ShowReferencePage() override {
        return ShowTakePage(referencePage, CDlgWzdTake::kReference, referenceSettings);
    }
    PageScanSettings& ScanSettings() override { return scanPage.settings; }
    PageScanSettings& DarkSettings() override { return darkSettings; }
    PageScanSettings& ReferenceSettings() override { return referenceSettings; }

    CSpectrometerNode& node;
    CDlgWzdScanParam scanPage;
    std::unique_ptr<CDlgWzdTake> darkPage;
    std::unique_ptr<CDlgWzdTake> referencePage;

private:
    // Makes the page the first time, gives it the settings and shows it.
    int ShowTakePage(std::unique_ptr<CDlgWzdTake>& page, CDlgWzdTake::Kind kind, const PageScanSettings& settings);

    wxWindow* parent;
    DarkReferenceStore& store;
    PageScanSettings darkSettings;
    PageScanSettings referenceSettings;
};

}  // namespace sorvanta
