#pragma once
// The ports this library has opened, by the handles it gave out.

#include "HandleTable.h"
#include "PortSession.h"

namespace bvx::serial {

using PortRegistry = bvx::nativeio::HandleTable<PortSession>;

// The registry of the process, alive until the process ends.
PortRegistry& openPorts();

}  // namespace bvx::serial
