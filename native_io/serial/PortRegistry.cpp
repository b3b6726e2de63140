#include "PortRegistry.h"

namespace bvx::serial {

PortRegistry& openPorts() {
    static auto* registry = new PortRegistry;  // never destroyed: calls may come during exit
    return *registry;
}

}  // namespace bvx::serial
