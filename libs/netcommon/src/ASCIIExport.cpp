// The tender-export tree: its levels with their cursors, and the merging of equal positions of a title.
#include "netcommon/ASCIIExport.h"

#include <cmath>

namespace {

// start/step over one level of the tree (the same on every level).
template <class T>
T* walkStart(CPtrList& list, POSITION& pos, T*& cur) {
  pos = list.GetHeadPosition();
  if (!pos) return nullptr;
  cur = static_cast<T*>(list.GetNext(pos));
  return cur;
}

template <class T>
T* walkStep(CPtrList& list, POSITION& pos, T*& cur) {
  if (!pos) return nullptr;
  cur = static_cast<T*>(list.GetNext(pos));
  return cur;
}

template <class T>
void deleteAll(CPtrList& list) {
  POSITION p = list.GetHeadPosition();
  while (p) delete static_cast<T*>(list.GetNext(p));
  list.RemoveAll();
}

// Appends a child and makes it the current one; the cursor stands on it.
template <class T>
int appendChild(CPtrList& list, POSITION& pos, T*& cur, T* child) {
  pos = list.AddTail(child);
  cur = child;
  return static_cast<int>(list.GetCount());
}

}  // namespace

exportTitel::~exportTitel() { deleteAll<exportPosition>(list); }
exportPosition* exportTitel::start() { return walkStart(list, pos, cur); }
exportPosition* exportTitel::step() { return walkStep(list, pos, cur); }

exportGewerk::~exportGewerk() { deleteAll<exportTitel>(list); }
exportTitel* exportGewerk::start() { return walkStart(list, pos, cur); }
exportTitel* exportGewerk::step() { return walkStep(list, pos, cur); }

exportLos::~exportLos() { deleteAll<exportGewerk>(list); }
exportGewerk* exportLos::start() { return walkStart(list, pos, cur); }
exportGewerk* exportLos::step() { return walkStep(list, pos, cur); }

CASCIIExport::CASCIIExport() = default;

CASCIIExport::~CASCIIExport() { reset(); }

int CASCIIExport::addLos(CString name) {
  auto* los = new exportLos;
  los->name = name;
  return appendChild(m_losList, m_pos, m_cur, los);
}

int CASCIIExport::addGewerk(CString name) {
  if (!m_cur) return 0;
  auto* gewerk = new exportGewerk;
  gewerk->name = name;
  return appendChild(m_cur->list, m_cur->pos, m_cur->cur, gewerk);
}

int CASCIIExport::addTitel(CString name) {
  if (!m_cur || !m_cur->cur) return 0;
  exportGewerk* gewerk = m_cur->cur;
  auto* titel = new exportTitel;
  titel->name = name;
  return appendChild(gewerk->list, gewerk->pos, gewerk->cur, titel);
}

double RoundedBillQuantity(float quantity) {
  const double q = static_cast<double>(quantity);
  return std::isfinite(q) ? std::round(q * 100.0) / 100.0 : 0.0;
}

int CASCIIExport::addPosition(float menge, CString einheit, CString katalog, CString artikelNr, CString text,
                              CString langtext, float preis, int alternativ) {
  if (!m_cur || !m_cur->cur || !m_cur->cur->cur) return 0;
  exportTitel* titel = m_cur->cur->cur;
  exportPosition* match = nullptr;
  for (POSITION p = titel->list.GetHeadPosition(); p;) {
    auto* e = static_cast<exportPosition*>(titel->list.GetNext(p));
    // Quantities of different units are never added up.
    if (e->katalog == katalog && e->artikelNr == artikelNr && e->text == text && e->alternativ == alternativ &&
        e->einheit == einheit) {
      match = e;
      break;
    }
  }
  if (match) {
    match->menge += menge;
  } else {
    auto* e = new exportPosition;
    e->menge = menge;
    e->einheit = einheit;
    e->katalog = katalog;
    e->artikelNr = artikelNr;
    e->text = text;
    e->langtext = langtext;
    e->preis = preis;
    e->alternativ = alternativ;
    titel->list.AddTail(e);
  }
  titel->pos = titel->list.GetTailPosition();
  titel->cur = static_cast<exportPosition*>(titel->list.GetTail());
  return static_cast<int>(titel->list.GetCount());
}

exportLos* CASCIIExport::start() { return walkStart(m_losList, m_pos, m_cur); }
exportLos* CASCIIExport::step() { return walkStep(m_losList, m_pos, m_cur); }

void CASCIIExport::reset() {
  deleteAll<exportLos>(m_losList);
  m_pos = nullptr;
  m_cur = nullptr;
}

int CASCIIExport::doExport(CString) { return -1; }
