// The revision files of the program and of its data, and the text the
// program information shows of them.
#pragma once

#include "afx/string.h"
#include "afx/wintypes.h"
#include "corebase/DataTree.h"

// "Revision.txt" in the folder of that kind of the module (CDllModule's
// kinds; 0 is the module file's own folder); empty for an unknown kind.
CB_API CString GetRevisionFile(HINSTANCE instance, int kind);
// The revision a file names: its first line, trimmed, at most 80
// characters; empty when the file is missing, unreadable or empty.
CB_API CString ReadRevision(const CString& file);
// The lines of the program information: the program's revision (or
// "unbekannt"), the revision of the data in the folder when it has a
// revision file, and the revisions a project was first and last saved with
// when known.
CB_API CString GetRevisionText(const CString& folder, const CString& revisionFile, const CString& firstRevision,
                               const CString& lastRevision);
