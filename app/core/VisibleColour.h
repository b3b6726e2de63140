#pragma once
// The colours of the visible spectrum, with which a graph fills the band under its spectrum.

namespace sorvanta {

// The colour of light of `nanometres` as 0x00BBGGRR: black at or below 380 nm and above 780 nm,
// dimmed towards both ends of the band.
int WavelengthColour(double nanometres);

// The wavelength colour of 300000 / `terahertz`.
int FrequencyColour(double terahertz);

// The band that a graph colours: 380 to 780 nm, or 385 to 789 THz.
constexpr double kVisibleBandFromNm = 380.0;
constexpr double kVisibleBandToNm = 780.0;
constexpr double kVisibleBandFromTHz = 385.0;
constexpr double kVisibleBandToTHz = 789.0;

// x in terahertz = kTerahertzNanometres / x in nanometres.
constexpr double kTerahertzNanometres = 300000.0;

}  // namespace sorvanta
