// The room book: per installation its rooms with the consumers in them (flows, flushing, usage
// and water exchange, pipe runs and materials, the discharge-time check) and the room's own notes.
// Module-wide state, user-interface thread only.
#pragma once

#include <afxwin.h>

class CDataTree;
class CPrintInfo;
class CPrintEngine;
class vxNetAnlage;
class vxNetFliessweg;

// How the flow path's pipes are laid: 1 "Ring" (through a ring-line section), 3 "Reihe" (the line
// runs on past its end component, or passes a consumer before it), else 2 "T-Stück"; 0 and an
// empty text without sections. The text is translated.
int GetFliesswegVerlegungsart(const vxNetFliessweg* path, CString& text);
// The pipe system of the flow path's first pipe; empty without a pipe.
CString GetFliesswegMaterialText(const vxNetFliessweg* path);
// A room text in rows of at most 60 characters: the first child carries "NHF_EINTR" and
// "NHF_TEMP", each further one "NHF_TEMP" alone; a piece cut inside a word ends in " -".
void AddRaumbuchTextRows(CDataTree* parent, const CString& entry, const CString& text);

// Adds the installation node ("ANLAGE", program) with one "RAUM" node per room entry that holds a
// component: its "TABELLE" of consumer rows ("ZEILE"), the room rows ("EINTRAG") below the last.
void BuildRaumbuchReport(vxNetAnlage* installation, CDataTree* node);

void PrintTwRaumbuch(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void RenderTwRaumbuchPage(CDC* pDC, CPrintInfo* pInfo, int pageInTheme, int absolutePage);
void ClearTwRaumbuch(CDC* pDC, CPrintInfo* pInfo);
CPrintEngine* GetTwRaumbuchEngine();
CDataTree& GetTwRaumbuchData();
// Not in diagram mode; a network with an installation, sized (state 2 or more); no circulation
// installation chosen; the edition's room book and "RAUMBUCH_DATEN" on; not SP 30; a room entry
// in the chosen installation (in the network without one).
bool IsTwRaumbuchAvailable();
