// The drinking-water module's colour-data entries of the colour display.
// The entries and their collector come with the colour-data display of the
// module; until then the list stays empty.
#include <netframework/model/DisplayColor.h>

void vxDisplayColor::initColorData() { clearColorData(); }
