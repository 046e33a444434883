// Limit checks of the captured network that only add reports: nominal widths and velocities of the
// sections after sizing, a VDI 3805 valve's temperature and differential-pressure limits, and a
// missing reduction or transition between two connection types.
#pragma once

#include <matdb/matdbtypes.h>

class vxNetAnlage;
class vxNetBauteil;
class vxNetTeilstrecke;
namespace vxVDIArmaturen {
class vxArmatur;
}

// Every pipe section of the installation against its minimum connection width, its maximum width and
// its velocity limit (fire-fighting water under SNiP 2.04.01-85: 3.0 m/s), and its friction factor
// at its dimension and velocity (an error "Reibungsbeiwert nicht bestimmt" where the law gives
// none). Nothing for null.
void CheckNominalWidthsAndVelocities(vxNetAnlage* installation);
// The valve's maximum temperature and maximum differential pressure (hPa) against the section's
// circulation temperature and the component's losses; values compared as whole numbers.
void CheckArmaturGrenzwerte(vxNetBauteil* component, vxNetTeilstrecke* section, const vxVDIArmaturen::vxArmatur* valve);
// In the 3D base's master mode ("VX3D_RIDAZOMODE"): a note that no reduction or transition was
// found between the two connection types of the component.
void ReportMissingTransition(vxNetBauteil* component, MATHANDLE type1, MATHANDLE type2);

// The magnitude of a velocity rounded half up to one decimal from its shortest decimal form, so
// that 2.05f gives 2.1 and 2.04f gives 2.0; a value that is not finite is handed back as it is.
double RoundVelocityForCheck(float velocity);
