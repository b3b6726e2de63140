#pragma once

#include "FakeLink.h"

namespace sorvanta {
class CLanguageLoader;
namespace testing {
FakeLink& Link();
CLanguageLoader& Languages();
// Lets queued events and pending paints run.
void Pump();
}  // namespace testing
}  // namespace sorvanta
