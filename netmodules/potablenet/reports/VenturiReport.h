// The flow-divider report: per installation one row per ring flow path
// through a flow divider, with the hygienic condition for the two hygiene
// kinds and the footnote naming it. Module-wide state, user-interface thread
// only.
#pragma once

#include <afxwin.h>

class CDataTree;
class CPrintEngine;
class CPrintInfo;
class vxNetAnlage;
struct RingKennwerte;

// The hygienic condition of a ring behind a divider of the kind (1 or 3, as
// TwVenturiDuese::isBauart tells): 1 met, 0 not met; -1 for the other kinds.
int EvaluateVenturiCondition(int kind, const RingKennwerte& ring);

// Adds the installation node ("ANLAGE", program, "TW_VENTURI") with its table
// node: rows "NR", "BEZ" and, after them, the footnote "TEXT" when a row holds
// a condition.
void BuildVenturiReport(vxNetAnlage* installation, CDataTree* node);

void PrintTwVenturi(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
// "TXT" (exactly): the build without device context, then the text file.
void ExportTwVenturiText(const CString& outputValue, const CString& path, const CStringArray& items, int& pageCounter);
void RenderTwVenturiPage(CDC* pDC, CPrintInfo* pInfo, int pageInTheme, int absolutePage);
void ClearTwVenturi(CDC* pDC, CPrintInfo* pInfo);
CPrintEngine* GetTwVenturiEngine();
CDataTree& GetTwVenturiData();
// Not in diagram mode, a network with an installation sized (state 2 or more),
// no circulation installation chosen, and a hygiene flow divider in the chosen
// installation (in the network without one).
bool IsTwVenturiAvailable();
