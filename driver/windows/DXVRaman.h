// The Raman module class of the Linux edition, as the Windows DLLs know it: the Raman channel,
// exposure and clock-rate constructors take one and pass on the Java object it holds, nothing
// more. The Windows DLLs export no member of it; a caller binds one to a Java module object by
// adopting that object (BaseJavaClass::castInto).
#pragma once

#include "DXVRamanSpectrometer.h"

class DXVRaman : public DXVRamanSpectrometer {
public:
    DXVRaman() = default;

protected:
    explicit DXVRaman(bvx::BindOnly tag) : DXVRamanSpectrometer(tag) {}

    friend struct bvx::detail::Access;  // a null flat argument stands for an unbound module
};
