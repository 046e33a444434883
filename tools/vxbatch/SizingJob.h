// The sizing step of the runner: the drinking-water module object calculates
// the captured drawing as in a host without editor, and the runner lists
// the sized sections and checks the DNs in the saved drawing.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

#include <map>
#include <string>

namespace vxbatch {

// Every section of the calculated network (installation, number, medium,
// length, DN, flow, velocity, R, pressure loss and the handles of its pipes)
// into Bemessung_Trinkwasser.txt in `folder`, under the standard's name; `kept` (when given) holds
// the listing's lines afterwards. Answers the exit status.
int ListSizedSections(const CString& folder, CStringArray* kept = nullptr);

// The room book's strands, storeys and rooms named in the log, and the room book written to
// Umgebungen.amb in `folder`; nothing without one. Answers the exit status.
int SaveRoomBook(const CString& folder);

// The DN each pipe element of the calculated network must hold, by handle: that of its component.
// Empty when there is no calculated network.
using SizedDns = std::map<std::wstring, int>;
SizedDns GetSizedDns();

}  // namespace vxbatch
