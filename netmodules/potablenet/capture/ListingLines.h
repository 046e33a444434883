// The lines of the batch runner's network listing that the module makes of drawing elements: the
// factory's component per element and the pipes' dimensions (FactoryListing.cpp, PipeListing.cpp).
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

class vxNetBauteil;

// True while the module has no pipe tables: the pipe lines then load a catalogue's first.
bool PipeListingNeedsTables();
// The pipe line of the component made of the element `handle`, when it is a pipe (true). `justMade`:
// the component is as the factory made it, so without records its table and entry stand as found.
bool AddPipeListingRow(vxNetBauteil* component, const CString& handle, CStringArray& rows, bool justMade = false);
// The pipe part of the listing: heading, column titles and the rows (moved out of `rows`).
void AddPipeListing(CStringArray& rows, CStringArray& lines);
