// HEIZBAKLASSIFIZIEREN, HEIZBAEDIT and HEIZBAANSCHLUESSE: classification of drawn block references
// and the data dialogs of picked components.
#pragma once

class CWnd;

// Window selections whose block references with connection points are offered to the block-name
// mapping; saved mappings drop the captured network (state 0).
void ClassifyHzComponents(CWnd* window);
// The property dialog of picked components (the preselected one alone); OK stores the records and
// brings the network state down to 1.
void EditHzComponentData(CWnd* window);
// The connection-data dialog of picked components, once materials were determined (state 3).
void EditHzConnectionData(CWnd* window);
