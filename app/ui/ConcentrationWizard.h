#pragma once
// The concentration wizard's pages: the method (the Beer-Lambert law or a calibration), the
// Beer-Lambert parameters, the wavelength range of a calibration, and the calibration table
// (CalibrationPage.h). The wizard shows a fresh page for every step.

#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "ConcentrationWizardLogic.h"
#include "WizardDialog.h"

namespace sorvanta {

class CSpectrometerNode;
struct DarkReferenceStore;

// "Concentration Measurement Setup": 0 the Beer-Lambert law, 1 a calibration.
class CDlgConcentration : public CWizardDialog {
public:
    enum { kLawId = 1002, kCalibrationId = 1003 };
    explicit CDlgConcentration(wxWindow* parent);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    int method = 0;

private:
    wxRadioButton* law;
    wxRadioButton* calibration;
};

// "Beer-Lambert Law": Finish checks the numbers' ranges, Back does not.
class CDlgBeerPara : public CWizardDialog {
public:
    enum { kCoefficientId = 1053, kPathId = 1054, kWavelengthId = 1055, kCompoundId = 1056, kUnitsId = 1057 };
    explicit CDlgBeerPara(wxWindow* parent);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnBack() override;
    void OnFinish() override;

    BeerLambertFields fields;

private:
    wxTextCtrl* Edit(int id) const { return static_cast<wxTextCtrl*>(FindWindow(id)); }
    bool validate = false;
};

// "Range Selection": one wavelength, or the average from one wavelength to another.
class CDlgConcentRange : public CWizardDialog {
public:
    enum { kOneId = 1061, kAverageId = 1062, kWavelengthId = 1058, kFromId = 1059, kToId = 1060 };
    explicit CDlgConcentRange(wxWindow* parent);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    RangeFields fields;

private:
    void EnableEdits(bool oneWavelength);
    wxTextCtrl* Edit(int id) const { return static_cast<wxTextCtrl*>(FindWindow(id)); }
};

// The wizard's steps over fresh pages.
class ConcentrationWizardWindows : public ConcentrationWizardPages {
public:
    ConcentrationWizardWindows(wxWindow* parent, CSpectrometerNode* node, const DarkReferenceStore& store)
        : parent(parent), node(node), store(store) {}

    int ShowMethodPage(int& method) override;
    int ShowBeerLambertPage(BeerLambertFields& fields) override;
    int ShowRangePage(RangeFields& fields) override;
    int ShowCalibrationPage(double rangeFrom, double rangeTo, CalibrationResult& result) override;

private:
    wxWindow* parent;
    CSpectrometerNode* node;
    const DarkReferenceStore& store;
};

}  // namespace sorvanta
