#pragma once
// "Calibration", the last page of the concentration wizard: samples of known concentration with
// their absorbance (typed, or read from the current spectrum) and a note, the regression of order
// 1 or 2 with or without an intercept, fitted after every change, its residuals, coefficients,
// sample count and R², and a plot of the samples and the fitted curve. Finish is enabled while
// more than two samples determine a fit; samples that determine none show why. The number fields
// keep what is typed into them while they have the focus, and show what the page takes from them
// once left (FieldCommit.h).

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "BVGraphCtrl.h"
#include "CalibrationTable.h"
#include "WizardDialog.h"

namespace sorvanta {

class CSpectrometerNode;
struct DarkReferenceStore;

class CDlgConcentReg : public CWizardDialog {
public:
    enum {
        kConcentrationId = 1082, kAbsorbanceId = 1002, kNoteId = 1083, kReadId = 1022, kAddId = 1023,
        kDeleteId = 1081, kSampleListId = 1021, kOrderId = 1003, kOrderSpinId = 1025, kZeroId = 1024,
        kCountId = 1004, kRSquaredId = 1005, kCoefficientListId = 1026, kPlotId = 1084, kNoFitId = 1162,
    };
    CDlgConcentReg(wxWindow* parent, CSpectrometerNode* node, const DarkReferenceStore& store);

    bool TransferDataToWindow() override;
    CalibrationTable& Table() { return table; }
    CBVGraphCtrl& Plot() { return plot; }

    // The buttons' and keys' operations.
    void AddSample();
    void DeleteSelectedSamples();
    void ReadAbsorbance();
    void OnFinish() override;

private:
    // "Add Sample" is enabled while both number fields hold text.
    void EnableAdd();
    // A number field left: it shows what a sample takes from it.
    void CommitSampleField(wxTextCtrl* edit);
    void OnOrderText();
    // The order field left: it shows the order it gives, and the table is fitted with it.
    void CommitOrder();
    void ApplyOrder(int order);
    void OnEnterKey(wxKeyEvent& event);
    // Lists, count, R² and plot as the table now holds them; Finish while it may finish.
    void ShowTable();
    wxTextCtrl* Edit(int id) const { return static_cast<wxTextCtrl*>(FindWindow(id)); }

    CSpectrometerNode* node;
    const DarkReferenceStore& store;
    CBVGraphCtrl plot;
    CalibrationTable table;
    wxListCtrl* samples;
    wxListCtrl* coefficients;
    wxCheckBox* zero;
    wxSpinButton* orderSpin;
    wxStaticText* noFit;
};

}  // namespace sorvanta
