#pragma once
// The about box's text: "Sorvanta Version " and the program's product version.

#include <cstdint>
#include <string>

namespace sorvanta {

// A product version as a version resource holds it: most significant double word (major.minor)
// and least significant one (build.revision).
struct ProductVersion {
    uint32_t mostSignificant;
    uint32_t leastSignificant;
};

// "Sorvanta Version " and the three leading parts in decimal, each followed by a point (1.0.1.0
// gives "1.0.1.", 1.10.0.0 gives "1.10.0.").
std::string AboutVersionText(const ProductVersion& version);

}  // namespace sorvanta
