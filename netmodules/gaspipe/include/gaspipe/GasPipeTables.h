// The gas pipe-tables command ("VADARURAZOVTABELLEN").
#pragma once

class CWnd;

// The reference zeta tables the editor offers under ÖVGW, the empty choice first.
extern const wchar_t* const kGasReferenceZetaTables[8];

// Runs the pipe-table editor over the current container's tables; after OK the defaults, the
// dimension selection and the table texts ("name;key;text#") are the container's and saved in the
// drawing, and the network's pipe data are refreshed; after Cancel the stored tables, selection
// and texts apply again. The editor's answer (1 OK), 0 without container or tables.
int RunGasPipeTableCommand(CWnd* parent);
