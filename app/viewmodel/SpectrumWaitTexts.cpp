/*
 * Builds the message for a wait that ended without its spectrum: first the reason, with figures
 * when the device stayed silent, then a line for each different thing left undone. Commands
 * without a text of their own share one closing line.
 */
#include "SpectrumWaitTexts.h"

#include <algorithm>
#include <vector>

#include "MessageTexts.h"

namespace sorvanta {

namespace {

// Milliseconds below ten seconds, whole seconds above.
std::string DurationText(long long milliseconds) {
    if (milliseconds < 10000) return std::to_string(milliseconds) + " ms";
    // Adding 500 rounds to the nearest second: 12499 ms gives 12 s and 12500 ms gives 13 s.
    return std::to_string((milliseconds + 500) / 1000) + " s";
}

}  // namespace

std::string SpectrumWaitEndedText(const DroppedCommands& dropped, int integrationMs, int scansToAverage) {
    std::string text;
    if (dropped.why == DroppedCommands::Why::GivenUp) {
        text = kTextSpectrumWaitCancelled;
    } else {
        // Rounded the same way but never below 1, so a wait of 400 ms does not read as 0 s.
        const long long waitedSeconds = std::max<long long>(1, (dropped.waited.count() + 500) / 1000);
        const int scans = std::max(1, scansToAverage);
        text = "No spectrum taken with the settings shown arrived within " + std::to_string(waitedSeconds) +
               " s, although one takes " + DurationText(static_cast<long long>(integrationMs) * scans) +
               " (integration time " + std::to_string(integrationMs) + " ms x " + std::to_string(scans) +
               (scans == 1 ? " scan" : " scans") + " to average). The spectrometer does not answer.";
    }
    // The search for duplicates compares pointers, not letters. That is enough because commands
    // with the same outcome take the same constant from the table: dropping a print and a direct
    // print gives one line.
    std::vector<const char*> lines;
    bool others = false;
    for (int command : dropped.commands) {
        const char* line = NotDoneWithoutSpectrum(command);
        if (line == nullptr) {
            others = true;
        } else if (std::find(lines.begin(), lines.end(), line) == lines.end()) {
            lines.push_back(line);
        }
    }
    // Added after the loop, so this line comes last wherever such commands stood in the queue.
    if (others) lines.push_back(kTextOtherCommandsNotDone);
    for (const char* line : lines) text += std::string("\n") + line;
    return text;
}

}  // namespace sorvanta
