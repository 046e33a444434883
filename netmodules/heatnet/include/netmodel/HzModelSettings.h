// Values of the heating configuration that the network model reads, in one place.
#pragma once

// Zeta of one 90° and one 45° elbow of a pipe section (the configuration's values; 0.7 and 0.3).
double GetHzElbowZeta90();
double GetHzElbowZeta45();
