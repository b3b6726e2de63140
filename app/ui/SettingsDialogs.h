#pragma once
// The small modal dialogs that collect one or a few values: where an opened spectrum file goes,
// the integration time, the language, the scans to average, the boxcar width and the graph's
// display range. Each sets its texts from the language files when it opens and exchanges its
// values with its fields; a field that is not a number keeps it open with a message.

#include <string>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace sorvanta {

class CBVGraphCtrl;

// A dialog with OK and Cancel whose values pass through TransferDataTo/FromWindow.
class ValueDialog : public wxDialog {
public:
    ValueDialog(wxWindow* parent, const char* templateTitle);

protected:
    // Adds the OK and Cancel row and fits the dialog to its contents.
    void Finish(wxSizer* contents);
};

// "Data Target": 0 shows an opened file in a new window, 1 in the current one (-1 none checked).
class CDlgGraphTarget : public ValueDialog {
public:
    enum { kNewWindowId = 1091, kCurrentWindowId = 1092 };
    explicit CDlgGraphTarget(wxWindow* parent);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    int target = 0;

private:
    wxRadioButton* newWindow;
    wxRadioButton* currentWindow;
};

// "Set Integration Time", in milliseconds; any integer passes.
class CDlgIntTime : public ValueDialog {
public:
    enum { kEditId = 1028, kLabelId = 1112 };
    explicit CDlgIntTime(wxWindow* parent);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    int integrationTime = 0;

private:
    wxTextCtrl* edit;
};

// "Select Language": the language table's names in alphabetical order, the current one selected.
class CDlgLanguageSelect : public ValueDialog {
public:
    enum { kChoiceId = 1038, kLabelId = 1095 };
    explicit CDlgLanguageSelect(wxWindow* parent);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    std::string language;

private:
    wxChoice* choice;
};

// "Average Scan": scans to average, without a check of its own.
class CDlgAverage : public ValueDialog {
public:
    enum { kEditId = 1030, kLabelId = 1096 };
    explicit CDlgAverage(wxWindow* parent);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    int scansToAverage = 0;

private:
    wxTextCtrl* edit;
};

// "Set Boxcar Width": the boxcar width and the scans to average, without checks of their own.
class CDlgBoxcar : public ValueDialog {
public:
    enum { kWidthId = 1029, kAverageId = 1030, kWidthLabelId = 1100, kAverageLabelId = 1096 };
    explicit CDlgBoxcar(wxWindow* parent);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    int boxcarWidth = 0;
    int scansToAverage = 0;

private:
    wxTextCtrl* width;
    wxTextCtrl* average;
};

// "Set Display Range": opens with the graph's range, each end truncated to a whole number.
class CDlgZoomWavelength : public ValueDialog {
public:
    enum { kXFromId = 1033, kXToId = 1034, kYFromId = 1035, kYToId = 1036 };
    CDlgZoomWavelength(wxWindow* parent, const CBVGraphCtrl& graph);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    double xFrom = 0.0, xTo = 0.0, yFrom = 0.0, yTo = 0.0;

private:
    wxTextCtrl* edits[4];
};

}  // namespace sorvanta
