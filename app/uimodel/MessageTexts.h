#pragma once
// The fixed English texts of the application's message boxes (they do not go through the
// language files) and the other fixed texts of the frames.

namespace sorvanta {

constexpr const char* kTextTooManyGraphs = "You can not open more than two graph simultaneously.";
constexpr const char* kCaptionWarning = "Warning";
constexpr const char* kTextFileLoadFailed = "Error: Failed to load the spectrum file. The file might be corrupted.";
constexpr const char* kCaptionError = "Error";
constexpr const char* kTextGraphFromStaticFailed = "BVGraphCtrl: Can not Create from Static!";
constexpr const char* kTextNotBmpFile = "It is not BMP file!";
constexpr const char* kTextCannotFormDib = "Can not form a DIBSection";
constexpr const char* kTextAutoIntegrationFailed =
    "Can not set integration time automatically. Please configure it manually.";
// Shown when a spectrum file cannot be written (the text is the program's own).
constexpr const char* kTextFileSaveFailed = "Error: Failed to save the spectrum file.";
// Shown when the text of a curve to copy needs more memory than the program can get (the text is
// the program's own, in the form of the save's failure).
constexpr const char* kTextCopyFailedNoMemory =
    "Error: Failed to copy the spectrum to the clipboard.\nReason: there is not enough memory.";
// Shown when print preview finds no printer to lay the page out for (the text is the program's own).
constexpr const char* kTextNoPrinterForPreview = "The print preview needs a printer. Please install a printer first.";
// The progress windows of the measurement wizard's waits for spectra (the program's own texts).
constexpr const char* kTextTakingSpectrum = "Taking a spectrum with the page's settings ...";
constexpr const char* kTextSearchingIntegrationTime = "Searching for an integration time ...";
// The progress window of a graph window's commands that wait for a spectrum, and what the window
// says when such a wait ends without them (the program's own texts).
constexpr const char* kTextWaitingForSpectrum = "Waiting for a spectrum taken with the settings shown ...";
constexpr const char* kTextSpectrumWaitCancelled =
    "The wait for a spectrum taken with the settings shown was cancelled.";
constexpr const char* kTextSpectrumNotSaved = "The spectrum was not saved.";
constexpr const char* kTextSpectrumNotCopied = "The spectrum was not copied to the clipboard.";
constexpr const char* kTextDarkNotStored = "The dark spectrum was not stored.";
constexpr const char* kTextReferenceNotStored = "The reference spectrum was not stored.";
constexpr const char* kTextOverlayNotAdded = "No overlay was added.";
constexpr const char* kTextWindowNotPrinted = "The window was not printed.";
constexpr const char* kTextPreviewNotShown = "No print preview was shown.";
constexpr const char* kTextOtherCommandsNotDone = "The other commands given during the wait were not carried out.";

constexpr const char* kApplicationTitle = "Sorvanta";
constexpr const char* kAboutCaption = "About Sorvanta";
constexpr const char* kOpenSpectrumTitle = "Open Spectrum";
constexpr const char* kPrintPreviewTitle = "Print Preview";
constexpr const char* kOpenSpectrumFilter = "Spectrum Files(*.spec)|*.spec";
constexpr const char* kSplashFileName = "OEMSPLASH.bmp";

}  // namespace sorvanta
