#pragma once
// The codes with which a wizard page closes; they are also the ids of its buttons.

namespace sorvanta {

enum WizardCode {
    kWizardCancel = 2,
    kWizardNext = 1046,
    kWizardBack = 1048,
    kWizardFinish = 1049,
};

}  // namespace sorvanta
