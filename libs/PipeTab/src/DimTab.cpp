// Pipe tables and sizes in memory: sorting, sizing by DN per medium mode and of oval and rectangular
// ducts, the default tables and the DN list of the size combos.
#include "PipeTab/DimTab.h"

#include <afx/ui/controls.h>
#include <corebase/Translation.h>
#include <matdb/MatManager.h>

#include <cstdint>
#include <cstring>

#include "PipeTabInternal.h"

bool containsBits(unsigned int value, unsigned int bits) { return (value & bits) == bits; }

// ---------------------------------------------------------------- SDim

namespace {

// The name of a new entry, translated again only when the language or the wordbooks change:
// every pipe and fitting of a network holds sizes.
const CString& NewEntryName() {
  thread_local struct {
    bool filled = false;
    uint64_t generation = 0;
    CString text;
  } name;
  const uint64_t generation = CTranslationManager::GetInstance().GetGeneration();
  if (!name.filled || name.generation != generation) {
    name.text = PipeTabTranslationModule()->TranslateText(L"@neuer Rohrtabelleneintrag@Unbenannt");
    name.generation = generation;
    name.filled = true;
  }
  return name.text;
}

}  // namespace

SDim::SDim() : name(NewEntryName()) {}

void SDim::reset() { *this = SDim(); }

SDim& SDim::operator=(const SDim& o) {
  if (this == &o) return *this;
  name = o.name;
  DN = o.DN;
  di = o.di;
  da = o.da;
  armatur = o.armatur;
  flags = o.flags;
  hKey = o.hKey;
  hList = o.hList;
  hRow = o.hRow;
  hFurther = o.hFurther;
  fFurther1 = o.fFurther1;
  fFurther2 = o.fFurther2;
  return *this;
}

// ---------------------------------------------------------------- SelPipeSystem

CString SelPipeSystem::ToString() const {
  CString s;
  s.Format(L"%s#%s#%s#%s#%s", sKatalog.GetString(), sMedium.GetString(), sSystem.GetString(), sTabelle.GetString(),
           sKatalogKey.GetString());
  return s;
}

void SelPipeSystem::FromString(const CString& text) {
  *this = SelPipeSystem();
  if (text.Find(L'#') < 0) {
    sTabelle = text;
    return;
  }
  CString* fields[] = {&sKatalog, &sMedium, &sSystem, &sTabelle, &sKatalogKey};
  int field = 0;
  const wchar_t* start = text.GetString();
  for (const wchar_t* p = start;; ++p) {
    if (*p == L'#' || *p == 0) {
      if (field < 5) *fields[field++] = CString(start, static_cast<int>(p - start));
      if (*p == 0) break;
      start = p + 1;
    }
  }
}

// ---------------------------------------------------------------- DimTabClass

namespace {

uint32_t ModeFlag(int mode) {
  switch (mode) {
    case 1: return 0x1;
    case 3: return 0x2;
    case 4: return 0x4;
    case 5: return 0x8;
    case 6: return 0x10;
    case 7: return 0x20;
    default: return 0;
  }
}

int s_colourCounter = 0;

}  // namespace

int PipeTabNextColour() { return s_colourCounter++; }

uint32_t PipeTabModeFlag(int mode) { return ModeFlag(mode); }

DimTabClass::DimTabClass() = default;

DimTabClass::~DimTabClass() {
  while (m_pFirst) {
    SDim* n = m_pFirst->next;
    delete m_pFirst;
    m_pFirst = n;
  }
}

SDim* DimTabClass::AnfangDim() { return m_pCursor = m_pFirst; }

SDim* DimTabClass::NextDim() {
  if (m_pCursor) m_pCursor = m_pCursor->next;
  return m_pCursor;
}

SDim* DimTabClass::EndeDim() {
  SDim* d = m_pFirst;
  while (d && d->next) d = d->next;
  return m_pCursor = d;
}

SDim* DimTabClass::GetDimNr(short n) {
  if (n < 0 || n >= m_nAnzahl) return nullptr;
  SDim* d = m_pFirst;
  for (short i = 0; i < n; ++i) d = d->next;
  return m_pCursor = d;
}

void DimTabClass::Add(SDim* dim) {
  if (!dim) return;
  dim->next = nullptr;
  SDim** p = &m_pFirst;
  while (*p) p = &(*p)->next;
  *p = dim;
  ++m_nAnzahl;
}

void DimTabClass::Del(SDim* dim) {
  for (SDim** p = &m_pFirst; *p; p = &(*p)->next) {
    if (*p == dim) {
      *p = dim->next;
      if (m_pCursor == dim) m_pCursor = nullptr;
      delete dim;
      --m_nAnzahl;
      return;
    }
  }
}

void DimTabClass::Sort() {
  // Selection sort of the links: ascending DN; duct rows (DN 0) by width.
  auto before = [](const SDim* a, const SDim* b) {
    if (a->DN == 0 && b->DN == 0) return a->di < b->di;
    return a->DN < b->DN;
  };
  SDim* sorted = nullptr;
  SDim** tail = &sorted;
  while (m_pFirst) {
    SDim** minLink = &m_pFirst;
    for (SDim** p = &m_pFirst->next; *p; p = &(*p)->next)
      if (before(*p, *minLink)) minLink = p;
    SDim* m = *minLink;
    *minLink = m->next;
    m->next = nullptr;
    *tail = m;
    tail = &m->next;
  }
  m_pFirst = sorted;
  m_pCursor = nullptr;
}

int DimTabClass::Dimensioniere(int mode, SDim* out, int dn, int direction) {
  if (!out) return -4;
  if (direction == 0) direction = 1;
  const uint32_t flag = ModeFlag(mode);
  auto qualifies = [flag](const SDim* d) { return flag != 0 && (d->flags & flag) != 0; };

  if (direction == 1) {
    SDim* remembered = nullptr;
    for (SDim* d = m_pFirst; d; d = d->next) {
      if (mode == 3 && !(d->flags & 0x2)) {
        if ((d->flags == 0 || d->flags == 1) && d->DN == dn) {
          *out = *d;
          return d->DN;
        }
        continue;
      }
      if (!qualifies(d)) continue;
      if (mode == 7) {
        if (d->DN > dn) {
          *out = *d;
          return d->DN;
        }
        remembered = d;
      } else {
        remembered = d;
        if (d->DN >= dn) {
          *out = *d;
          return d->DN;
        }
      }
    }
    if (remembered) *out = *remembered;
    return -3;
  }

  SDim* remembered = nullptr;
  for (SDim* d = m_pFirst; d; d = d->next) {
    if (!qualifies(d)) continue;
    if (d->DN <= dn) {
      remembered = d;
      continue;
    }
    if (remembered) break;
    *out = *d;  // nothing at or below dn: the smallest above it
    return -3;
  }
  if (!remembered) return -3;
  *out = *remembered;
  return remembered->DN;
}

int DimTabClass::DimensioniereOval(SDim* out, float a, float b, float maxA, float maxB) {
  if (!out) return -4;
  if (!(maxA > 0) || !(maxB > 0)) return 100000;
  if (a < 0 && b < 0) return -5;
  if (a >= maxA && b >= maxB) return -3;
  const float wantA = a < 0 ? static_cast<float>(out->di) : a;
  const float wantB = b < 0 ? static_cast<float>(out->da) : b;
  const float area = wantA * wantB;
  SDim* last = nullptr;
  for (SDim* d = m_pFirst; d; d = d->next) {
    last = d;
    const float di = static_cast<float>(d->di), da = static_cast<float>(d->da);
    if (di * da <= area) continue;
    if (!(d->flags & 0x8)) continue;
    bool ok;
    if (a > 0 && b < 0)
      ok = da == wantB && di > a + 1;
    else if (a < 0 && b > 0)
      ok = di == wantA && da > b + 1;
    else
      ok = di > a + 1 || da > b + 1;
    if (ok) {
      *out = *d;
      return 1;
    }
  }
  if (last) *out = *last;
  return -3;
}

int DimTabClass::DimensioniereRechteck(SDim* out, float a, float b, float maxA, float maxB, int direction) {
  if (!out) return -4;
  if (direction == 0) direction = 1;
  if (!(maxA > 0) || !(maxB > 0)) return 100000;
  if (a < 0 && b < 0) return -5;
  if (a >= maxA && b >= maxB) return -3;
  SDim* last = nullptr;
  for (SDim* d = m_pFirst; d; d = d->next) {
    last = d;
    const float di = static_cast<float>(d->di), da = static_cast<float>(d->da);
    const float lng = da >= di ? da : di;
    const float sht = da >= di ? di : da;
    const bool widthOk = (d->flags & 0x1) != 0;
    const bool heightOk = (d->flags & 0x2) != 0;
    bool ok = false;
    if (direction == 1) {
      if (lng * sht < a * b) continue;
      if (b < 0 && 0 < a)
        ok = lng > a + 1 && widthOk;
      else if (a < 0 && 0 < b)
        ok = sht > b + 1 && heightOk;
      else if (a <= b)
        ok = lng > a + 1 && widthOk;
      else
        ok = sht > b + 1 && heightOk;
    } else {
      if (lng * sht > a * b) continue;
      auto general = [&] { return a <= b ? (sht < b - 1 && heightOk) : (lng < a - 1 && widthOk); };
      if (b < 0 && 0 < a)
        ok = (lng < a - 1 && widthOk) || general();
      else if (a < 0 && 0 < b)
        ok = (sht < b - 1 && heightOk) || general();
      else
        ok = general();
    }
    if (ok) {
      *out = *d;
      return 1;
    }
  }
  // Upward: the largest size; downward nothing fits and out stays.
  if (direction == 1 && last) *out = *last;
  return -3;
}

int DimTabClass::hasSchutzrohr() const { return (m_nUsage & PipeTabBits::kSchutzrohr) ? 1 : 0; }

bool DimTabClass::isRohrtyp(enRohrtyp kind) const { return kind == RT_1 && (m_nRohrtyp & 0x1) != 0; }

bool DimTabClass::bIsSystem(const CString& s) const {
  return !s.IsEmpty() && (s == m_sSystem || s == m_sSystemDisplay);
}

SelPipeSystem DimTabClass::getPipeSystem(const CString& mediumKey) const {
  SelPipeSystem sel;
  sel.sKatalog = m_sKatalog;
  sel.sMedium = mediumKey;
  sel.sSystem = m_sSystem;
  sel.sTabelle = m_sName;
  sel.sKatalogKey = m_sKatalogKey;
  return sel;
}

// ---------------------------------------------------------------- DimTabBufferClass

namespace {
CString s_helpFile;
}

DimTabBufferClass::DimTabBufferClass() = default;

DimTabBufferClass::~DimTabBufferClass() { LoescheTab(); }

void DimTabBufferClass::SetMode(const wchar_t* medium, int mode, uint32_t shift) {
  m_sMedium = medium;
  m_nMode = mode;
  m_nFlex = 0x8u << shift;
  m_nFlexDefault = 0x4u << shift;
  m_nFlexBoth = 0xCu << shift;
  m_nStarr = 0x2u << shift;
  m_nStarrDefault = 0x1u << shift;
  m_nStarrBoth = 0x3u << shift;
}

void DimTabBufferClass::SetHeizung() { SetMode(L"Heizung", 1, 0); }
void DimTabBufferClass::Set1988() { SetMode(L"DIN1988", 3, 4); }
void DimTabBufferClass::Set1986() { SetMode(L"DIN1986", 4, 8); }
void DimTabBufferClass::SetLueftung() { SetMode(L"Lueftung", 5, 12); }
void DimTabBufferClass::SetGas() { SetMode(L"Gas", 6, 20); }
void DimTabBufferClass::SetSprinkler() { SetMode(L"Sprinkler", 7, 24); }

void DimTabBufferClass::SetHelpfile(const CString& file) { s_helpFile = file; }

void DimTabBufferClass::LoescheTab() {
  while (m_pFirst) {
    DimTabClass* n = m_pFirst->next;
    delete m_pFirst;
    m_pFirst = n;
  }
  m_pCursor = nullptr;
  m_nAnzahl = 0;
}

DimTabClass* DimTabBufferClass::AnfangTab() { return m_pCursor = m_pFirst; }

DimTabClass* DimTabBufferClass::NextTab() {
  if (m_pCursor) m_pCursor = m_pCursor->next;
  return m_pCursor;
}

DimTabClass* DimTabBufferClass::EndeTab() {
  DimTabClass* t = m_pFirst;
  while (t && t->next) t = t->next;
  return m_pCursor = t;
}

void DimTabBufferClass::Add(DimTabClass* tab) {
  if (!tab) return;
  tab->next = nullptr;
  DimTabClass** p = &m_pFirst;
  while (*p) p = &(*p)->next;
  *p = tab;
  ++m_nAnzahl;
}

DimTabClass* DimTabBufferClass::GetTab(bool bStarr, short n) {
  if (n >= 0 && n < m_nAnzahl) {
    DimTabClass* t = m_pFirst;
    for (short i = 0; i < n; ++i) t = t->next;
    return t;
  }
  return bStarr ? GetDefaultStarr() : GetDefaultFlexibel();
}

DimTabClass* DimTabBufferClass::FindTab(bool bStarr, const SelPipeSystem& sel, bool bUseSystem, bool bKind,
                                        short* index) {
  short i = 0;
  for (DimTabClass* t = m_pFirst; t; t = t->next, ++i) {
    if (t->m_sName != sel.sTabelle) continue;
    if (bUseSystem && !t->bIsSystem(sel.sSystem)) continue;
    if (index) *index = i;
    if (!bKind) return t;
    const uint32_t u = t->m_nUsage;
    if ((bStarr && (u & m_nStarr)) || (!bStarr && (u & m_nFlex)) || (u & m_nKanal)) return t;
    return nullptr;
  }
  return nullptr;
}

DimTabClass* DimTabBufferClass::GetTab(bool bStarr, const CString& text) {
  // Pipe after pipe asks with the same text: its parts are kept per thread.
  thread_local CString parsed;
  thread_local SelPipeSystem sel;
  if (text != parsed) {
    sel.FromString(text);
    parsed = text;
  }
  if (sel.sTabelle.IsEmpty()) return nullptr;
  const bool bSystem = !sel.sSystem.IsEmpty();
  if (DimTabClass* t = FindTab(bStarr, sel, bSystem, true, nullptr)) return t;
  if (bSystem) return FindTab(bStarr, sel, false, true, nullptr);
  return nullptr;
}

short DimTabBufferClass::GetTabNummer(const CString& text) {
  SelPipeSystem sel(text);
  const bool bSystem = !sel.sSystem.IsEmpty();
  short index = -1;
  if (FindTab(true, sel, bSystem, false, &index)) return index;
  if (bSystem && FindTab(true, sel, false, false, &index)) return index;
  return -1;
}

void DimTabBufferClass::Sub(short n) {
  if (n < 1 || n > m_nAnzahl) return;
  DimTabClass* t = m_pFirst;
  for (short i = 1; i < n; ++i) t = t->next;
  Del(t);
}

void DimTabBufferClass::Del(DimTabClass* tab) {
  for (DimTabClass** p = &m_pFirst; *p; p = &(*p)->next) {
    if (*p == tab) {
      *p = tab->next;
      if (m_pCursor == tab) m_pCursor = nullptr;
      delete tab;
      --m_nAnzahl;
      return;
    }
  }
}

void DimTabBufferClass::Sort() {
  bool moved = true;
  while (moved) {
    moved = false;
    for (DimTabClass** p = &m_pFirst; *p && (*p)->next; p = &(*p)->next) {
      DimTabClass* a = *p;
      DimTabClass* b = a->next;
      if (a->m_nId > b->m_nId) {
        a->next = b->next;
        b->next = a;
        *p = b;
        moved = true;
      }
    }
  }
}

DimTabClass* DimTabBufferClass::FirstDefault(uint32_t defaultBit, uint32_t bothBits, bool bOval) {
  auto ovalOk = [&](const DimTabClass* t) { return !bOval || (t->m_nUsage & m_nOval); };
  for (DimTabClass* t = m_pFirst; t; t = t->next)
    if ((t->m_nUsage & defaultBit) && ovalOk(t) && t->m_sKatalogKey == m_sKatalog) return t;
  for (DimTabClass* t = m_pFirst; t; t = t->next)
    if (t->m_sKatalogKey == L"USER" && containsBits(t->m_nUsage, bothBits) && ovalOk(t)) return t;
  return nullptr;
}

DimTabClass* DimTabBufferClass::GetDefaultStarr() { return FirstDefault(m_nStarrDefault, m_nStarrBoth, false); }
DimTabClass* DimTabBufferClass::GetDefaultFlexibel() { return FirstDefault(m_nFlexDefault, m_nFlexBoth, false); }
DimTabClass* DimTabBufferClass::GetDefaultStarrOval() { return FirstDefault(m_nStarrDefault, m_nStarrBoth, true); }
DimTabClass* DimTabBufferClass::GetDefaultFlexibelOval() { return FirstDefault(m_nFlexDefault, m_nFlexBoth, true); }
DimTabClass* DimTabBufferClass::GetDefaultKanal() { return FirstDefault(m_nKanalDefault, m_nKanalBoth, false); }

namespace {
void MoveDefault(DimTabClass* first, short n, short count, uint32_t kindBit, uint32_t defaultBit) {
  if (n < 0) {
    n = 0;
    DimTabClass* t = first;
    while (t && !(t->m_nUsage & kindBit)) {
      t = t->next;
      ++n;
    }
    if (!t) n = count;
  }
  if (n < 0 || n >= count) return;
  short i = 0;
  for (DimTabClass* t = first; t; t = t->next, ++i) {
    if (i == n)
      t->m_nUsage |= defaultBit;
    else
      t->m_nUsage &= ~defaultBit;
  }
}
}  // namespace

void DimTabBufferClass::SetDefaultStarr(short n) { MoveDefault(m_pFirst, n, m_nAnzahl, m_nStarr, m_nStarrDefault); }

void DimTabBufferClass::SetDefaultFlexibel(short n) { MoveDefault(m_pFirst, n, m_nAnzahl, m_nFlex, m_nFlexDefault); }

void DimTabBufferClass::SetDefaultStarrOval(short) {
  DimTabClass* chosen = nullptr;
  for (DimTabClass* t = m_pFirst; t && !chosen; t = t->next)
    if ((t->m_nUsage & m_nStarr) && (t->m_nUsage & m_nOval)) chosen = t;
  if (!chosen) return;
  for (DimTabClass* t = m_pFirst; t; t = t->next) {
    if (t == chosen)
      t->m_nUsage |= m_nStarrDefault;
    else if (t->m_nUsage & m_nOval)
      t->m_nUsage &= ~m_nStarrDefault;
  }
}

void DimTabBufferClass::SetDefaultFlexibelOval(short) {
  DimTabClass* chosen = nullptr;
  for (DimTabClass* t = m_pFirst; t && !chosen; t = t->next)
    if ((t->m_nUsage & m_nFlex) && (t->m_nUsage & m_nOval)) chosen = t;
  if (!chosen) return;
  for (DimTabClass* t = m_pFirst; t; t = t->next) {
    if (t == chosen)
      t->m_nUsage |= m_nFlexDefault;
    else if (t->m_nUsage & m_nOval)
      t->m_nUsage &= ~m_nFlexDefault;
  }
}

void DimTabBufferClass::SetDefaultKanal(short) {
  DimTabClass* chosen = nullptr;
  for (DimTabClass* t = m_pFirst; t && !chosen; t = t->next)
    if (t->m_nUsage & m_nKanal) chosen = t;
  if (!chosen) return;
  for (DimTabClass* t = m_pFirst; t; t = t->next) {
    if (t == chosen)
      t->m_nUsage |= m_nKanalDefault;
    else
      t->m_nUsage &= ~m_nKanalDefault;
  }
}

void DimTabBufferClass::SetDefaultStarr(const CMatTable& node) {
  for (DimTabClass* t = m_pFirst; t; t = t->next) {
    if (t->m_hNode == node.GetHandle())
      t->m_nUsage |= m_nStarrBoth;
    else
      t->m_nUsage &= ~m_nStarrDefault;
  }
}

void DimTabBufferClass::SetDefaultFlexibel(const CMatTable& node) {
  for (DimTabClass* t = m_pFirst; t; t = t->next) {
    if (t->m_hNode == node.GetHandle())
      t->m_nUsage |= m_nFlexBoth;
    else
      t->m_nUsage &= ~m_nFlexBoth;
  }
}

DimTabClass* DimTabBufferClass::PickTab(bool, short n, DimTabClass* (DimTabBufferClass::*def)()) {
  if (n >= 0 && n < m_nAnzahl) return GetTab(true, n);
  return (this->*def)();
}

int DimTabBufferClass::Dimensioniere(bool bStarr, short n, SDim* out, short dn, short direction) {
  DimTabClass* t =
      PickTab(bStarr, n, bStarr ? &DimTabBufferClass::GetDefaultStarr : &DimTabBufferClass::GetDefaultFlexibel);
  if (!t) return -2;
  return t->Dimensioniere(m_nMode, out, dn, direction);
}

int DimTabBufferClass::DimensioniereOval(bool bStarr, short n, SDim* out, float a, float b, float maxA, float maxB) {
  DimTabClass* t =
      PickTab(bStarr, n, bStarr ? &DimTabBufferClass::GetDefaultStarrOval : &DimTabBufferClass::GetDefaultFlexibelOval);
  if (!t) return -2;
  return t->DimensioniereOval(out, a, b, maxA, maxB);
}

int DimTabBufferClass::DimensioniereRechteck(bool bStarr, short n, SDim* out, float a, float b, float maxA, float maxB,
                                             short direction) {
  DimTabClass* t = PickTab(bStarr, n, &DimTabBufferClass::GetDefaultKanal);
  if (!t) return -2;
  return t->DimensioniereRechteck(out, a, b, maxA, maxB, direction);
}

void DimTabBufferClass::GetDimensionenDlg(CComboBox* box, int kind) {
  if (!box) return;
  const uint32_t flag = ModeFlag(m_nMode);
  // Candidate value of a size, or -1.
  auto candidate = [&](const DimTabClass* t, const SDim* d) -> int {
    if (m_nMode != 5) return flag && (d->flags & flag) ? d->DN : -1;
    const bool oval = (t->m_nUsage & m_nOval) != 0;
    if ((d->flags & 0x8) && kind == 0 && !oval) return d->DN;
    if ((d->flags & 0x8) && (kind == 1 || kind == 5) && oval) return static_cast<int>(d->di);
    if ((d->flags & 0x8) && (kind == 2 || kind == 6) && oval) return static_cast<int>(d->da);
    if ((d->flags & 0x1) && (kind == 3 || kind == 5)) return static_cast<int>(d->di);
    if ((d->flags & 0x2) && (kind == 4 || kind == 6)) return static_cast<int>(d->da);
    return -1;
  };
  const CString format =
      m_nMode == 5 ? CString(L"%d")
                   : PipeTabTranslationModule()->TranslateText(L"@Formatstring für DN-Liste aus PipeTab@DN%4d");
  int previous = 0;
  for (;;) {
    int best = -1;
    for (DimTabClass* t = m_pFirst; t; t = t->next)
      for (SDim* d = t->AnfangDim(); d; d = t->NextDim()) {
        const int v = candidate(t, d);
        if (v > previous && v < 32767 && (best < 0 || v < best)) best = v;
      }
    if (best < 0) break;
    CString text;
    text.Format(format.GetString(), best);
    bool found = false;
    for (int i = 0; i < box->GetCount() && !found; ++i) {
      CString item;
      box->GetLBText(i, item);
      found = item == text;
    }
    if (!found) {
      const int index = box->AddString(text);
      box->SetItemData(index, static_cast<DWORD_PTR>(best));
    }
    previous = best;
  }
}

CString DimTabBufferClass::GetVersion() {
  static const wchar_t* const kMonths[] = {L"Jan", L"Feb", L"Mär", L"Apr", L"Mai", L"Jun",
                                           L"Jul", L"Aug", L"Sep", L"Okt", L"Nov", L"Dez"};
  static const char* const kEnglish[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const char* date = __DATE__;  // "Mmm dd yyyy"
  int month = 0;
  for (int i = 0; i < 12; ++i)
    if (std::strncmp(date, kEnglish[i], 3) == 0) month = i;
  const int day = (date[4] == ' ' ? 0 : date[4] - '0') * 10 + (date[5] - '0');
  CString sDate, version;
  sDate.Format(L"%02d.%s.%S", day, kMonths[month], date + 7);
  version.Format(L"PipeTab80 Version %d.%d vom %s (%S)\r\n", 8, 0, sDate.GetString(), __TIME__);
  return version;
}

void DimTabBufferClass::ChangeDialogMode(int remove, int add) {
  if (add > 0) m_nDialogMode |= static_cast<uint32_t>(add);
  if (remove > 0) m_nDialogMode &= ~static_cast<uint32_t>(remove);
}

void DimTabBufferClass::setRefTblCallback(RefTblNameCallback cb) {
  m_refTblName = std::move(cb);
  m_refTblMap = nullptr;
}

void DimTabBufferClass::setRefTblCallback(RefTblMapCallback cb) {
  m_refTblMap = std::move(cb);
  m_refTblName = nullptr;
}

void DimTabBufferClass::setRefTblComboData(const CStringArray& names) {
  m_refTblNames.RemoveAll();
  m_refTblNames.Append(names);
}
