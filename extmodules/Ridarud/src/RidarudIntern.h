// Helpers shared by the module's sources.
#pragma once

#include "Ridarud/Ridarud.h"

namespace ridarud {

// The project data of the project the element belongs to, else of the open
// project; null when there is none.
CRidarudProjektDaten* projektDatenOf(const CProElement* element);
// The cladding thickness c of that project (18 Solvane, 20 Quillon without one).
int beplankungOf(const CProElement* element);

}  // namespace ridarud

#include <initializer_list>
#include <string>

#include "corebase/ProNode.h"
#include "matdb/matdbtypes.h"

namespace ridarud {

// The wall's number text: the element's numbering pattern, else "IW%02d".
CString nummerText(const CProElement* element);
// The article of the material database with that number; 0 when none.
MATHANDLE findeArtikel(const CString& artikel);
// The article's short text (langtext 1) or long text (0); empty when none.
CString artikelText(MATHANDLE article, int stlLangtext);
// The article number of a handle; empty when none.
CString artikelNummer(MATHANDLE article);
// Opens the product line's article database ("PRD_3D" of its catalogue) in
// the material database; nothing when the catalogue has none.
void oeffneProduktdaten();
// Runs the pending calculations when the wall is marked.
void rechneWennNoetig(CRidarudProElement* wall);
// The description of a wall in the tender forms (one format per shape).
CString wandBeschreibung(CRidarudProElement& wall);
// The module's text with "Quillon" replaced by "Solvane" on the Solvane line.
CString linienText(const wchar_t* text);
// Names each number of a stored attribute that was refused (its fields named in order, from 1) in
// the log, with the element it belongs to.
void meldeAbgelehnt(const CString& where, const CProAttBase& attr, std::initializer_list<const wchar_t*> fields);
// Names one refused value in the log.
void meldeAbgelehnt(const CString& where, const wchar_t* field, const std::wstring& value, const std::wstring& why);

}  // namespace ridarud

#include <utility>
#include <vector>

namespace ridarud {

// The entries (key, text) of a choice: a wall's menu "<key|text|0>..." gives
// its keys, an element's list "a|b|..." its texts (each once).
std::vector<std::pair<CString, CString>> auswahl(const CString& choices);

// A hidden view control (800 x 600, below the main window) that renders the
// walls' side databases into pictures.
class WandBilder {
 public:
  WandBilder();
  ~WandBilder();
  WandBilder(const WandBilder&) = delete;
  WandBilder& operator=(const WandBilder&) = delete;
  // The picture of the database "Ridarud_<n>" from the viewpoint; false when
  // the wall was never constructed or the file was not written.
  // `style`: the visual style of the picture (5 wireframe shows the frame through the cladding).
  bool bild(int nummer, const CString& path, int viewpoint, bool create, int width, int height, int style);

 private:
  struct Ctrl;
  Ctrl* m_ctrl;
};

}  // namespace ridarud
