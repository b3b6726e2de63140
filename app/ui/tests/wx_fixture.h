#pragma once

#include <deque>
#include <functional>
#include <string>

#include "ModalScript.h"
#include "TestLight.h"

class wxWindow;

namespace sorvanta {
class CLanguageLoader;
class CSpectrometerNode;
class CSorvantaApp;
class CMainFrame;
class CSorvantaView;
namespace testing {
TestLight& Light();
CSpectrometerNode& Node();
CLanguageLoader& Languages();
// Lets queued events and pending paints run.
void Pump();
// How long a test waits for an event that should come: a busy machine may take many times as long
// as a quiet one, and an event that never comes fails the test all the same.
inline constexpr int kEventDeadlineSeconds = 30;
// Pumps until the condition holds (true) or the event deadline passed (false).
bool PumpUntil(const std::function<bool()>& condition);
// Lets the graph windows' work on threads of their own (saves, copies) end and hand over what it
// found; false when some is still under way at the event deadline.
bool FinishBackgroundWork();
// Lets `spectra` new spectra arrive and reach the windows.
void PumpSpectra(int spectra = 3);
// Starts the application up once for every test that needs it.
CSorvantaApp& StartedApp();
CMainFrame& Frame();
// Closes every graph window, and waits until they are destroyed (a later turn does it).
void CloseGraphWindows();
// Closes every graph window, then opens one that has had its first spectra.
CSorvantaView& FreshWindow();
CSorvantaView& ActiveView();
// A menu or tool-bar command as the main frame receives it, and the window that it opens made; a
// disabled command fails the test and is not sent.
void RunCommand(int command);
// Whether the main frame shows the command enabled.
bool CommandEnabled(int command);
// Types into a field as a person does: the field given the focus and emptied, then one key at a
// time, each change handled (with what it queued) before the next key and then `afterKey`.
void TypeKeys(wxWindow& window, int id, const std::string& text,
              const std::function<void(const std::string& typedSoFar)>& afterKey = {});
// The field loses the focus, as on Tab or a click elsewhere.
void Leave(wxWindow& window, int id);
// The node at 100 ms, 1 scan, no boxcar; the lamp on, no sample, no stored dark or reference.
void ResetSpectrometer();
// The measurement wizard worked through: Next on the scan page (which must show these scans to
// average and boxcar width), the dark taken with the lamp off, the reference with it on.
std::deque<ModalStep> MeasurementWizardSteps(const std::string& scans, const std::string& boxcar);
}  // namespace testing
}  // namespace sorvanta
