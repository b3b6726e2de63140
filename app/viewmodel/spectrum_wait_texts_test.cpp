// What a graph window says when a wait of its commands for a spectrum ends without them.

#include <gtest/gtest.h>

#include <chrono>

#include "Commands.h"
#include "SpectrumWaitTexts.h"

namespace sorvanta {
namespace {

using Why = DroppedCommands::Why;

// The text opens with why the wait ended, followed by one sentence for each kind of result that
// was lost, in the order the commands were given. A repeated command is named once: in the second
// case the dark appears twice in the list but once in the text. Commands that need no spectrum,
// there the fit and the intensity mode, share a single sentence at the end.
TEST(SpectrumWaitTextsTest, AWaitGivenUpSaysWhatWasNotDone) {
    const struct {
        std::vector<int> commands;
        const char* text;
    } cases[] = {
        {{kCmdSaveSpectrum},
         "The wait for a spectrum taken with the settings shown was cancelled.\nThe spectrum was not saved."},
        {{kCmdStoreDark, kCmdFitToData, kCmdStoreReference, kCmdStoreDark, kCmdIntensityMode},
         "The wait for a spectrum taken with the settings shown was cancelled.\n"
         "The dark spectrum was not stored.\nThe reference spectrum was not stored.\n"
         "The other commands given during the wait were not carried out."},
        {{kCmdCopyData, kCmdAddOverlay, kCmdPrintButton, kCmdPrintPreview},
         "The wait for a spectrum taken with the settings shown was cancelled.\n"
         "The spectrum was not copied to the clipboard.\nNo overlay was added.\nThe window was not printed.\n"
         "No print preview was shown."},
    };
    for (const auto& c : cases) {
        DroppedCommands dropped;
        dropped.why = Why::GivenUp;
        dropped.commands = c.commands;
        // The integration time and scan count do not show in the text of a cancelled wait.
        EXPECT_EQ(SpectrumWaitEndedText(dropped, 150, 1), c.text);
    }
}

TEST(SpectrumWaitTextsTest, AWaitWithoutItsSpectrumSaysWhy) {
    DroppedCommands dropped;
    dropped.why = Why::NoSpectrum;
    dropped.commands = {kCmdSaveSpectrum};
    // Whole seconds are shown and the rest is cut off, so 3300 ms reads as 3 s. The 150 ms of one
    // spectrum stay in milliseconds.
    dropped.waited = std::chrono::milliseconds(3300);
    EXPECT_EQ(SpectrumWaitEndedText(dropped, 150, 1),
              "No spectrum taken with the settings shown arrived within 3 s, although one takes 150 ms (integration "
              "time 150 ms x 1 scan to average). The spectrometer does not answer.\nThe spectrum was not saved.");
    dropped.waited = std::chrono::milliseconds(203000);
    dropped.commands = {kCmdStoreReference};
    // One spectrum takes 65000 ms x 3 = 195000 ms, long enough to be given in seconds, as 195 s;
    // with more than one scan the word becomes plural.
    EXPECT_EQ(SpectrumWaitEndedText(dropped, 65000, 3),
              "No spectrum taken with the settings shown arrived within 203 s, although one takes 195 s (integration "
              "time 65000 ms x 3 scans to average). The spectrometer does not answer.\n"
              "The reference spectrum was not stored.");
}

}  // namespace
}  // namespace sorvanta
