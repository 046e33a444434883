// The sizing step of the runner: the drinking-water module object calculates
// the captured drawing as in a host without editor, and the runner lists
// the sized sections and checks the DNs in the saved drawing.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// Every section of the calculated network (installation, number, medium,
// length, DN, flow, velocity, R, pressure loss and the handles of its pipes)
// into Bemessung_Trinkwasser.txt in `folder`, under the standard's name.
// Answers the exit status.
int ListSizedSections(const CString& folder);

// The room book's strands, storeys and rooms named in the log, and the room book written to
// Umgebungen.amb in `folder`; nothing without one. Answers the exit status.
int SaveRoomBook(const CString& folder);

class SavedDnScan;

// The DN each pipe element of the calculated network must hold, by handle, into `scan`: that of
// its component. Nothing when there is no calculated network.
void ExpectSizedDns(SavedDnScan& scan);

}  // namespace vxbatch
