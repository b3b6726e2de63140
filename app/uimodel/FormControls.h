#pragma once
// The controls of a graph window's form: identifiers, kinds, template texts and sizes in
// dialog units (of the form's 9-point font; the form is 319 x 257).

#include <array>

namespace sorvanta {

enum FormControlId {
    kIdcGraphHost = 1027,
    kIdcIntegrationLabel = 1151,
    kIdcIntegrationEdit = 1002,
    kIdcIntegrationSpin = 1025,
    kIdcIntegrationUnit = 1152,
    kIdcAverageLabel = 1153,
    kIdcAverageEdit = 1003,
    kIdcAverageSpin = 1138,
    kIdcAverageUnit = 1154,
    kIdcBoxcarLabel = 1155,
    kIdcBoxcarEdit = 1004,
    kIdcBoxcarSpin = 1139,
    kIdcBoxcarUnit = 1156,
    kIdcBottomGroup = 1063,
    kIdcCoordinates = 1093,
    kIdcConcentrationLabel = 1076,
    kIdcConcentrationResult = 1001,
    kIdcConcentrationUnit = 1077,
    kIdcSingleUpdate = 1146,
    kIdcContinuousUpdate = 1092,
    kIdcIntervalLabel = 1147,
    kIdcIntervalEdit = 1005,
    kIdcIntervalUnit = 1148,
    kIdcUpdateButton = 1023,
};

enum class FormControlKind {
    GraphHost,         // static frame that the graph replaces
    TransparentLabel,  // label that sizes itself to its text
    Label,             // label that takes the size of each new text, growing or shrinking
    Readout,           // label that keeps its size: a value that changes often and moves nothing
    NumberEdit,
    ReadOnlyEdit,
    Edit,
    Spin,              // up-down control of the edit before it
    GroupBox,
    RadioFirst,        // first radio button of its group
    Radio,
    Button,
};

struct FormControlInfo {
    int id;
    FormControlKind kind;
    const char* text;  // the template's text (UTF-8)
    int width;         // dialog units
    int height;
    bool enabled;
};

constexpr int kFormWidthDlu = 319;
constexpr int kFormHeightDlu = 257;

// Every control of the form, in creation order.
extern const std::array<FormControlInfo, 24> kGraphFormControls;

}  // namespace sorvanta
