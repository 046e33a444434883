// The print pages of the walls: one page per wall with pictures of its frame
// and its bill of material, and the module's print layouts.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "RidarudIntern.h"
#include "catalogue/IwProduct.h"
#include "corebase/DataTree.h"
#include "corebase/DllModule.h"
#include "corebase/PrintEngine.h"
#include "corebase/VexaroVarsMgr.h"
#include "matdb/matdb.h"

using namespace ridarud;

namespace {

// Visual styles of the view control's pictures.
constexpr int kSchattiert = 2, kDrahtkoerper = 5;

CDataTree& druckDaten() {
  static CDataTree tree(L"RIDARUD");
  return tree;
}

void setVar(const wchar_t* name, int value) {
  if (!CVexaroVarsMgr::set(name, value, 1)) CVexaroVarsMgr::make(name, value, 1);
}

CString mengeText(double menge) {
  CString s;
  s.Format(L"%.2f", menge);
  return s;
}

void zeile(CDataTree* liste, double menge, const CString& einheit, const CString& nr, const CString& text) {
  CDataTree* z = liste->AddChild(L"ZEILE");
  z->AddValue(L"ANZAHL", mengeText(menge));
  z->AddValue(L"EINHEIT", einheit);
  z->AddValue(L"ARTNR", nr);
  z->AddValue(L"KURZTEXT", text);
}

void materialZeilen(CDataTree* liste, const CIfIwandStListe& items, bool schneiden, int langtext) {
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    const CString nr = schneiden ? CIwProduct::articleBase(items[i].articleNumber) : items[i].articleNumber;
    CString text = artikelText(findeArtikel(nr), langtext);
    if (text.IsEmpty()) text = items[i].text;
    zeile(liste, std::floor(items[i].quantity * 100 + 0.5) / 100, items[i].unit, nr, text);
  }
}

// Plates and additional material, merged by text.
void zusammengefassteZeilen(CDataTree* liste, CRidarudProElement& w, int langtext) {
  struct Merged {
    CString nr, text;
    double count;
  };
  std::vector<Merged> merged;
  auto add = [&](const CString& nr, const CString& text, double count) {
    for (Merged& m : merged)
      if (m.text == text) {
        m.count += count;
        return;
      }
    merged.push_back({nr, text, count});
  };
  for (CProElement* e = nextChild(&w, kTypSaniElement, nullptr); e; e = nextChild(&w, kTypSaniElement, e)) {
    auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(e, kRidarudModul));
    if (!x) continue;
    if (MATHANDLE h = findeArtikel(x->getBetaetigung())) add(x->getBetaetigung(), artikelText(h, langtext), 1);
  }
  POSITION pos = w.getZusatzmaterial().GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = w.getZusatzmaterial().GetNext(pos);
    if (item && item->m_hArtikel)
      add(artikelNummer(item->m_hArtikel), artikelText(item->m_hArtikel, langtext), item->m_fMenge);
  }
  for (const Merged& m : merged) zeile(liste, m.count, rdText(L"Stck"), m.nr, m.text);
}

CString wandName(const CProElement& w) {
  CString text = nummerText(&w) + L" " + w.GetName();
  for (const CProElement* p = w.GetParent(); p && p->GetParent(); p = p->GetParent()) {
    const CString& name = p->GetName();
    if (!name.IsEmpty() && name.Find(L"Unbenannt") < 0) text = name + L", " + text;
  }
  return text;
}

}  // namespace

CDataTree& ridarudDruckDaten() { return druckDaten(); }

bool CRidarudApp::printWalls(CDC* dc, bool drucken, CPrintEngine* engine, int bilder) {
  CProElement* project = htGlobalData.getProjekt();
  if (!dc || !drucken) return !project || htGlobalData.hasElements(kTypVorwand);
  if (!project || !engine) return false;
  CRidarudProjektDaten* daten = ridarudProjektDaten();
  const int langtext = daten ? daten->getStlLangtext() : 1;
  oeffneProduktdaten();
  WandBilder bilderCtrl;
  const CString layout = htGlobalData.getDataRoot() + L"Ridarud\\User-Standards\\PrintLayouts\\" +
                         (bilder == 2 ? L"RidarudMit2Bild.prx" : L"RidarudMit1Bild.prx");
  engine->SetMaskFilePath(layout);
  engine->SetEngineDC(dc);
  CDataTree& tree = druckDaten();
  tree.cleanUp();
  engine->SetDataPtr(&tree);
  CDataTree* top = tree.AddChild(L"WAENDE");
  const CString temp = CDllModule().Get(CDllModule::eTemp);
  const CString folder = temp.Right(1) == L"\\" || temp.Right(1) == L"/" ? temp : temp + L"\\";
  for (CProElement* e = nextElement(project, kTypVorwand, nullptr); e; e = nextElement(project, kTypVorwand, e)) {
    auto* w = dynamic_cast<CRidarudProElement*>(e);
    if (!w || !isPrintSelected(w)) continue;
    setVar(L"VIEWPORT_POSNR", 0);
    setVar(L"VIEWPORT_BEMASSEN", 1);
    CDataTree* node = top->AddChild(L"WAND");
    rechneWennNoetig(w);
    // Only this wall is drawn again, with dimensions for the first picture.
    if (bilder == 2) w->berechneKonstruktion();
    const int shape = w->getWandTyp();
    CString path;
    path.Format(L"%svwImage_%i.bmp", folder.GetString(), w->GetNumber());
    // The first picture shows the frame (studs, rails, boards' edges) as lines, the second the lit body.
    bilderCtrl.bild(w->GetNumber(), path, shape == 4 || shape == 5 ? 6 : 4, false, bilder == 2 ? 800 : 1600,
                    bilder == 2 ? 600 : 1200, kDrahtkoerper);
    node->AddValue(L"GRAFIK", path);
    if (bilder == 2) {
      setVar(L"VIEWPORT_POSNR", 0);
      setVar(L"VIEWPORT_BEMASSEN", 0);
      w->berechneKonstruktion();
      path.Format(L"%svwImage_%i_2.bmp", folder.GetString(), w->GetNumber());
      bilderCtrl.bild(w->GetNumber(), path, shape == 4 ? 0 : shape == 5 ? 7 : 6, true, 800, 600, kSchattiert);
      node->AddValue(L"GRAFIK2", path);
    }
    setVar(L"VIEWPORT_POSNR", 0);
    setVar(L"VIEWPORT_BEMASSEN", 1);
    node->AddValue(L"IWANDNAME", wandName(*w));
    CDataTree* liste = node->AddChild(L"LISTE");
    materialZeilen(liste, w->getRahmenmaterial(), false, langtext);
    materialZeilen(liste, w->getBeplankungsmaterial(), false, langtext);
    materialZeilen(liste, w->getBauteile(), true, langtext);
    zusammengefassteZeilen(liste, *w, langtext);
    // The construction's errors and warnings stand on the wall's page (a node after the list, only
    // for a wall that has any; the layout shows them above the list).
    CDataTree* meldungen = nullptr;
    std::vector<CString> shown;
    for (const CHtMessage* m : htMessagesOf(w, kRidarudModul)) {
      // Each message once (the pictures' constructions repeat it), one line of the page per line of
      // the message, the first with its kind.
      CString text = m->text, line = rdText(m->kind == 2 ? L"Fehler" : L"Warnung") + L": ";
      if (std::find(shown.begin(), shown.end(), line + text) != shown.end()) continue;
      shown.push_back(line + text);
      text.Remove(L'\r');
      for (int from = 0; from <= text.GetLength();) {
        int to = text.Find(L'\n', from);
        if (to < 0) to = text.GetLength();
        const CString part = text.Mid(from, to - from).Trim();
        if (!part.IsEmpty()) {
          if (!meldungen) meldungen = node->AddChild(L"MELDUNGEN");
          meldungen->AddChild(L"MELDUNG")->AddValue(L"TEXT", line + part);
        }
        line = L"  ";
        from = to + 1;
      }
    }
  }
  return true;
}

void CRidarudApp::registerPrintLayouts() {
  CHtPrintGroup group;
  group.title = rdText(ridarudLinienTitel());
  group.number = 16;
  m_druckEngines.clear();
  const int types[] = {-1, kTypGeschoss, kTypWohnung, kTypVorwand};
  for (int bilder = 1; bilder <= 2; ++bilder)
    for (int type : types) {
      CHtPrintEntry entry;
      entry.title =
          rdText(bilder == 1 ? L"Installationswand mit einer Ansicht" : L"Installationswand mit zwei Ansichten");
      entry.module = kRidarudModul;
      entry.elementType = type;
      m_druckEngines.emplace_back(CPrintEngine::newInstance(m_translation));
      entry.engine = m_druckEngines.back().get();
      entry.print = [this, bilder](CDC* dc, bool drucken, CPrintEngine* engine) {
        return printWalls(dc, drucken, engine, bilder);
      };
      group.entries.push_back(std::move(entry));
    }
  registerPrintGroup(group);
}
