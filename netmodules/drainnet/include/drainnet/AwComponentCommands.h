// The classification of drawing blocks and the editing of picked components' data.
#pragma once

class CWnd;

// Window selections of network blocks offered to the block-name mapping dialog until the user
// cancels; saved mappings drop the captured network (captured again).
void KlassifiziereBauteile(CWnd* parent);
// The object chosen before, else one pick after the other: its property dialog; OK writes its
// records and lowers a calculated network to captured. Roofs and gutters only with a captured
// network.
void EditBauteilDaten(CWnd* parent);
