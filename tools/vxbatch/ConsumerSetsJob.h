// The consumer-set step of the main job: every consumer of the house drawing
// gets its consumer set from the shipped press system; the articles join the
// bill of materials and the network listing.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

class CNode;

namespace vxbatch {

// Opens the drawing in the CAD host, reads the consumers (components whose
// technical data name them "Verbraucher") and gives each the consumer set
// of the standard pipe system of the catalogue AQUAVIA: the key is the
// record's code (STP), mounting kind 0, the connection kind from its cold
// and hot supply (both: 4, cold only: 0, hot only: 2), no dimensioning. The
// articles go into the bill as positions (summed per article) and into
// `listing` as lines per consumer. Answers the exit status (0 when done; 3
// when a consumer's supply flow is no number, that consumer named and left out).
int RunConsumerSets(const CString& drawing, CNode& bill, CStringArray& listing);

}  // namespace vxbatch
