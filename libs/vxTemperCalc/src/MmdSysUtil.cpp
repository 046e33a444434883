// Catalogue access for choosing a surface heating system: the lists, the key
// texts that keep a choice, the element plates and the result attributes.
#include <algorithm>
#include <set>
#include <vector>

#include "Library.h"
#include "MatAccess.h"
#include "corebase/BetaCode.h"
#include "corebase/Translation.h"
#include "corebase/vxAttribute.h"
#include "coreext/CatalogManager.h"
#include "vxTemperCalc/vxFhkMmdSysUtil.h"
#include <corebase/CheckedNumber.h>

namespace {

using namespace vxtc;

constexpr wchar_t kRegistered = L'\u00AE';  // '®', the other field separator of key texts

// A ® anywhere in the key makes it the only separator, so colons then stay inside the fields.
// Otherwise the key is split at colons. Empty fields are kept, because the readers address fields
// by position: "a::b" gives "a", "" and "b", and an empty key gives one empty field.
std::vector<CString> splitKey(const CString& key) {
  const wchar_t sep = key.Find(kRegistered) >= 0 ? kRegistered : L':';
  std::vector<CString> fields;
  std::wstring s = key.GetString(), cur;
  for (wchar_t c : s) {
    if (c == sep) {
      fields.emplace_back(cur.c_str());
      cur.clear();
    } else {
      cur += c;
    }
  }
  fields.emplace_back(cur.c_str());
  return fields;
}

// A field past the end reads as empty, so the readers can take a short key without checking its
// length for each field.
CString field(const std::vector<CString>& f, size_t i) { return i < f.size() ? f[i] : CString(); }

// The whole text must be a number: "12" is read, "12x" and "" are refused, and v then keeps its
// old value.
bool parseInt(const CString& text, int& v) {
  const std::wstring s = text.GetString();
  if (s.empty()) return false;
  wchar_t* end = nullptr;
  const long x = std::wcstol(s.c_str(), &end, 10);
  // Where long has 32 bits, wcstol clamps an overflowing number to the limits of long. Those lie
  // outside ±2000000000, so such input is refused here too.
  if (!end || *end != 0 || x < -2000000000L || x > 2000000000L) return false;
  v = static_cast<int>(x);
  return true;
}

bool parseDouble(const CString& text, double& v) { return vxNumber::Parse(text.GetString(), v); }

// Writes fields 0 to 4 of every key: catalogue, group table, bauteil and the two records. openKey
// reads them by the same positions, so both must change together. A record handle of 0 leaves its
// field empty, and recordOf turns that back into 0.
CString keyHead(const CMatTable& table, int bauteil, MATHANDLE rec1, MATHANDLE rec2) {
  CString key;
  key.Format(L"%s:%s:%i:%s:%s", CatalogueKey(table.GetHandle()).GetString(), NodeName(table.GetHandle()).GetString(),
             bauteil, KeyText(rec1).GetString(), KeyText(rec2).GetString());
  return key;
}

// A record of a group below it: a key, or a system table of its sets.
MATHANDLE recordOf(MATHANDLE group, const CString& key) {
  if (key.IsEmpty()) return 0;
  // A record may be a plain key or a table of its own. The key lookup goes first; only if it finds
  // nothing is the text tried as a table name below the group, such as "Systemsets.X" for the text
  // "X".
  if (const MATHANDLE h = matdbGetKeyHandle(key)) return h;
  for (const wchar_t* sets : {L"Systemsets.", L"Systemplatten."})
    if (const MATHANDLE t = SubTable(group, sets + key)) return t;
  return 0;
}

// Reads the fields shared by the three keys: the catalogue is selected and
// the group table opened.
bool openKey(const std::vector<CString>& f, CMatTable& table, int& bauteil, MATHANDLE& rec1, MATHANDLE& rec2,
             bool& both) {
  // Reset before the first check, so that a failed read leaves an empty table and no records from
  // an earlier call. bauteil is not reset here and keeps its value when the read fails early.
  table = CMatTable();
  rec1 = rec2 = 0;
  both = false;
  if (f.size() < 5 || field(f, 0).IsEmpty()) return false;
  // Must come before RootTable, which searches the current catalogue. The selection stays in force
  // after the return.
  if (matdbSelectCatalog(field(f, 0)) != MATDB_OK) return false;
  MATHANDLE root = RootTable(L"FBHSysteme");
  if (!root) root = RootTable(L"FBHSystemGruppen");
  if (!root) return false;
  const MATHANDLE group = SubTable(root, field(f, 1));
  if (!group) return false;
  table = CMatTable(group);
  // An unreadable bauteil does not reject the key; it becomes 0.
  if (!parseInt(field(f, 2), bauteil)) bauteil = 0;
  rec1 = recordOf(group, field(f, 3));
  rec2 = recordOf(group, field(f, 4));
  // Missing records are reported through both and not through the result, since one of the three
  // readers accepts a key without them.
  both = rec1 && rec2;
  return true;
}

}  // namespace

CString vxFhkMmdSysUtil::getFhkSystemKeyForBauteil(const CMatTable& table, int bauteil, MATHANDLE rec1,
                                                   MATHANDLE rec2) {
  return keyHead(table, bauteil, rec1, rec2);
}

CString vxFhkMmdSysUtil::getFhkSystemKeyForVerlegeflaeche(const CMatTable& table, int bauteil, MATHANDLE system,
                                                          MATHANDLE rohr, int daemmCode, const CString& text,
                                                          double wert1, double wert2) {
  CString tail;
  // The five colons leave fields 5 to 8 empty, which are the places
  // getFhkSystemKeyForRohrverlegung fills, and put daemmCode in field 9. Text and the two values
  // follow in 10 to 12. The values keep one decimal, so 12.34 comes back as 12.3.
  tail.Format(L":::::%i:%s:%.1f:%.1f", daemmCode, text.GetString(), wert1, wert2);
  return keyHead(table, bauteil, system, rohr) + tail;
}

CString vxFhkMmdSysUtil::getFhkSystemKeyForRohrverlegung(const CMatTable& table, int bauteil, MATHANDLE system,
                                                         MATHANDLE rohr, int verlegemuster, int nummer,
                                                         const CMatTable* plattenTabelle, MATHANDLE platte) {
  CString tail;
  // Adds fields 5 to 8. Without a plate table and plate the last two are empty: pattern 2 and
  // number 1 give the tail ":2:1::". The temporary strings live until Format returns, so the
  // pointers passed to it stay valid.
  tail.Format(L":%i:%i:%s:%s", verlegemuster, nummer,
              plattenTabelle ? NodeName(plattenTabelle->GetHandle()).GetString() : L"", KeyText(platte).GetString());
  return keyHead(table, bauteil, system, rohr) + tail;
}

bool vxFhkMmdSysUtil::setFromFhkSystemKeyForBauteil(const CString& key, CMatTable& table, int& bauteil, MATHANDLE& rec1,
                                                    MATHANDLE& rec2) {
  bool both = false;
  // Just the first five fields are read, so the longer keys of the other two writers are accepted
  // as well. When one record is missing the result is false, but the table and the other record
  // are still set.
  return openKey(splitKey(key), table, bauteil, rec1, rec2, both) && both;
}

bool vxFhkMmdSysUtil::setFromFhkSystemKeyForVerlegeflaeche(const CString& key, CMatTable& table, int& bauteil,
                                                           MATHANDLE& system, MATHANDLE& rohr, int& daemmCode,
                                                           CString& text, double& wert1, double& wert2) {
  const auto f = splitKey(key);
  bool both = false;
  if (!openKey(f, table, bauteil, system, rohr, both) || !both) return false;
  // The fields after the head are optional: a five-field key is accepted and gives 0 for the code
  // and both values.
  if (!parseInt(field(f, 9), daemmCode)) daemmCode = 0;
  // An empty field leaves the caller's text as it was, so the caller can preset a default.
  if (!field(f, 10).IsEmpty()) text = field(f, 10);
  if (!parseDouble(field(f, 11), wert1)) wert1 = 0.0;
  if (!parseDouble(field(f, 12), wert2)) wert2 = 0.0;
  return true;
}

bool vxFhkMmdSysUtil::setFromFhkSystemKeyForRohrverlegung(const CString& key, CMatTable& table, int& bauteil,
                                                          MATHANDLE& system, MATHANDLE& rohr, int& verlegemuster,
                                                          int& nummer, CMatTable& plattenTabelle, MATHANDLE& platte) {
  const auto f = splitKey(key);
  bool both = false;
  // Cleared before openKey, so that each failing return up to the plate lookup leaves no plate
  // from an earlier call.
  plattenTabelle = CMatTable();
  platte = 0;
  if (!openKey(f, table, bauteil, system, rohr, both)) return false;
  // A missing pattern becomes -1, which keeps it apart from a stored 0.
  if (!parseInt(field(f, 5), verlegemuster)) verlegemuster = -1;
  if (!parseInt(field(f, 6), nummer)) nummer = 0;
  // Without a laying pattern the key counts as read even if system or pipe was not found, so the
  // caller has to test both handles for 0.
  if (verlegemuster <= 0) return true;
  if (field(f, 7).IsEmpty() || field(f, 8).IsEmpty()) return both;
  // The module tables first, then the laying plates: a group may hold both.
  MATHANDLE plateTable = SubTable(SubTable(table.GetHandle(), L"Modulabmessungen"), field(f, 7));
  // SubTable returns 0 for parent 0, so a group without one of these tables needs no check of its
  // own.
  if (!plateTable) plateTable = SubTable(SubTable(table.GetHandle(), L"Verlegeplatten"), field(f, 7));
  plattenTabelle = CMatTable(plateTable);
  platte = plateTable ? matdbGetKeyHandle(field(f, 8)) : 0;
  // Once the key names a plate, the plate must be found too; a system and pipe alone are no longer
  // enough.
  return both && plateTable && platte;
}

// ---- lists

namespace {

bool hasSystemsets(MATHANDLE root) {
  // ForEachChild cannot be stopped early; testing found first just spares the remaining lookups.
  bool found = false;
  ForEachChild(root, [&](MATHANDLE group) { found = found || SubTable(group, L"Systemsets") != 0; });
  return found;
}

// The filter is searched as plain text, whatever separates its entries. The test for an empty key
// is needed because an empty text would be found at position 0 of a non-empty filter.
bool filterHas(const CString& filter, const CString& key) { return !key.IsEmpty() && filter.Find(key) >= 0; }

// A system table holds a module pipe or a module plate.
bool hasModules(MATHANDLE system) {
  bool found = false;
  ForEachRow(system, [&](MATHANDLE row) {
    const CString k = KeyText(row);
    // Find(...) == 0 means the key begins with the text, so "ROHR_MODUL_1" counts and
    // "X_ROHR_MODUL" does not.
    found = found || k.Find(L"ROHR_MODUL") == 0 || k.Find(L"MODULPLATTE") == 0;
  });
  return found;
}

}  // namespace

bool vxFhkMmdSysUtil::getFhkSystemHerstellerList(CStringArray& names, vxMatHandleArray& tables,
                                                 vxCatalogInfoArray& catalogs, const CString& catalogKey) {
  // The three arrays are filled in step: the same index gives a maker's name, root table and
  // catalogue entry.
  names.RemoveAll();
  tables.RemoveAll();
  catalogs.RemoveAll();
  vxCatalogManager* manager = vxCatalogManager::getInstance();
  vxCatalogInfoList list;
  if (catalogKey.IsEmpty())
    manager->getCatalogList(list, nullptr, L"FLH");
  else
    manager->getFilteredCatalogList(list, L"FLH", catalogKey);
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    vxCatalogInfo* info = list.GetNext(pos);
    const CString mmd = manager->ensureMMDLoaded(info, L"FLH");
    // The catalogue has to be loaded and selected before RootTable can search it. The last one
    // selected stays current after the return.
    if (mmd.IsEmpty() || matdbSelectCatalog(mmd) != MATDB_OK) continue;
    const MATHANDLE root = RootTable(L"FBHSystemGruppen");
    if (!root || !hasSystemsets(root)) continue;
    bool known = false;
    // Two catalogue entries can lead to the same database. Its root handle is then already in the
    // list, and just the first entry is kept.
    for (INT_PTR i = 0; i < tables.GetSize(); ++i) known = known || tables[i] == root;
    if (known) continue;
    names.Add(info->getStrDisplayName());
    tables.Add(root);
    catalogs.Add(info);
    if (CTranslationModule* module = TranslationModule()) module->ScanWordbookFiles(info->getStrRootPath());
  }
  return names.GetSize() > 0;
}

bool vxFhkMmdSysUtil::getFhkSystemGruppenList(CStringArray& names, vxMatHandleArray& tables, int plattenArt,
                                              const CMatTable& table, bool aufAnfrage, const CString& filter) {
  names.RemoveAll();
  tables.RemoveAll();
  const MATHANDLE t = table.GetHandle();
  MatCatalogueScope scope(t);
  // Tests whether a group has anything to offer by building its plate list into scratch arrays.
  // With both flags and mitModulen true, sets are not filtered by 0x4000 or by modules, so a later
  // call with narrower flags can still give an empty list.
  auto hasPlates = [&](MATHANDLE group) {
    CStringArray n;
    vxMatHandleArray h;
    return getFhkSystemPlattenList(n, h, plattenArt, CMatTable(group), true, true, true, aufAnfrage, filter);
  };
  const CString name = NodeName(t);
  // The two roots are built differently: FBHSysteme is itself the one group, while
  // FBHSystemGruppen has a group in each child table. A table of another name gives an empty list
  // and false.
  if (name == L"FBHSysteme") {
    if (hasPlates(t)) {
      names.Add(Tr(L"Standard-Systeme"));
      tables.Add(t);
    }
  } else if (name == L"FBHSystemGruppen") {
    ForEachChild(t, [&](MATHANDLE group) {
      if (!SubTable(group, L"Systemsets") || NodeName(SubTable(group, L"Systemsets")) != L"Systemsets") return;
      if (!hasPlates(group)) return;
      const CString text = CellText(t, group, 0);
      const CString key = KeyText(group);
      // A text of five characters or fewer is not used as a name; the group's key takes its place,
      // and the standard name if there is no key either.
      names.Add(text.GetLength() > 5 ? text : !key.IsEmpty() ? key : Tr(L"Standard-Systeme"));
      tables.Add(group);
    });
  }
  return names.GetSize() > 0;
}

bool vxFhkMmdSysUtil::getFhkSystemPlattenList(CStringArray& names, vxMatHandleArray& handles, int plattenArt,
                                              const CMatTable& table, bool flagA, bool flagB, bool mitModulen,
                                              bool aufAnfrage, const CString& filter) {
  names.RemoveAll();
  handles.RemoveAll();
  const MATHANDLE t = table.GetHandle();
  MatCatalogueScope scope(t);
  if (const MATHANDLE plates = SubTable(t, L"Systemplatten")) {
    ForEachRow(plates, [&](MATHANDLE rec) {
      const int flags = CellInt(plates, rec, 3);
      // Rows with 0x100 are hidden unless aufAnfrage is set or the filter contains their key,
      // which keeps a particular system selectable.
      if ((flags & 0x100) && !aufAnfrage && !filterHas(filter, KeyText(rec))) return;
      // The first matching bit decides, and a row with none of them is kind 0. For example, 0x404
      // has both 0x400 and 0x4 and becomes kind 1.
      const int kind = (flags & 0x200) ? 0 : (flags & 0x400) ? 1 : (flags & 0x4) ? 2 : 0;
      // With flagA just rows with 0x4000 pass. Without it those rows are dropped unless 0x2000 is
      // set as well: 0x4000 shows with flagA only, 0x6000 in both cases, 0 without flagA only.
      // flagB and mitModulen have no effect on this kind of table.
      if (flagA ? !(flags & 0x4000) : ((flags & 0x4000) && !(flags & 0x2000))) return;
      if (kind != plattenArt) return;
      names.Add(CellText(plates, rec, 0));
      handles.Add(rec);
    });
  } else if (const MATHANDLE sets = SubTable(t, L"Systemsets")) {
    ForEachRow(sets, [&](MATHANDLE rec) {
      // A set with a beta code is listed only if BetaCode::Check accepts the code.
      const CString beta = CellText(sets, rec, 9);
      if (!beta.IsEmpty() && !BetaCode::Check(beta)) return;
      const int flags = CellInt(sets, rec, 5);
      if ((flags & 0x100) && !aufAnfrage && !filterHas(filter, KeyText(rec))) return;
      // The bits differ from those of Systemplatten, so the two decodings cannot be shared. Here
      // 0x1 wins over 0x4 and 0x4 over 0x2; no bit gives kind 0.
      const int kind = (flags & 0x1) ? 0 : (flags & 0x4) ? 1 : (flags & 0x2) ? 2 : 0;
      // The 0x4000 filter works only when exactly one of the flags is set. With both or neither,
      // these two lines let every row through.
      if (flagA && !flagB && !(flags & 0x4000)) return;
      if (!flagA && flagB && (flags & 0x4000) && !(flags & 0x2000)) return;
      // A set may be a plain key without rows, so IsTable is asked before hasModules walks it.
      if (!mitModulen && IsTable(rec) && hasModules(rec)) return;
      if (kind != plattenArt) return;
      const CString text = CellText(sets, rec, 0);
      names.Add(text.IsEmpty() ? KeyText(rec) : text);
      handles.Add(rec);
    });
  }
  return names.GetSize() > 0;
}

bool vxFhkMmdSysUtil::getFhkSystemRohrList(CStringArray& names, vxMatHandleArray& handles, const CMatTable& table,
                                           MATHANDLE system, bool aufAnfrage, const CString& filter) {
  names.RemoveAll();
  handles.RemoveAll();
  const MATHANDLE t = table.GetHandle();
  MatCatalogueScope scope(t);
  const MATHANDLE rohrdaten = SubTable(t, L"Rohrdaten");
  if (const MATHANDLE plates = SubTable(t, L"Systemplatten")) {
    // System and pipe fit when their masks share a bit: 0x6 and 0x4 do, 0x6 and 0x1 do not. A
    // system with mask 0 gets no pipes.
    const int mask = CellInt(plates, system, 2);
    const MATHANDLE internal = SubTable(t, L"InterneSysteme");
    std::set<MATHANDLE> internalPipes;
    // The pipes lie in consecutive sub-rows; the first one without a cell ends the list. They are
    // hidden below under the same rule as rows with 0x100 in the plate list.
    for (int sub = 0; internal && HasCell(internal, system, sub, 0); ++sub)
      internalPipes.insert(CellHandle(internal, system, 0, sub));
    ForEachRow(rohrdaten, [&](MATHANDLE rec) {
      if (internalPipes.count(rec) && !aufAnfrage && !filterHas(filter, KeyText(rec))) return;
      if (!(CellInt(rohrdaten, rec, 6) & mask)) return;
      names.Add(CellText(rohrdaten, rec, 0));
      handles.Add(rec);
    });
    return names.GetSize() > 0;
  }
  const MATHANDLE sets = SubTable(t, L"Systemsets");
  // True with empty lists: a group with neither table is no failure, so the caller must not take
  // true to mean that there is a pipe.
  if (!sets) return true;
  if (!rohrdaten) return false;
  MATHANDLE chosen = 0;
  ForEachRow(sets, [&](MATHANDLE rec) {
    // Once the wanted system is reached, chosen stays on it. If it never turns up, chosen ends on
    // the last row: with rows A, B, C, system B gives B, while an unknown system gives C.
    if (chosen && chosen == system) return;
    chosen = rec;
  });
  if (!chosen) return false;
  ForEachRow(chosen, [&](MATHANDLE row) {
    if (KeyText(row).Find(L"ROHR") != 0) return;
    for (int sub = 0; HasCell(chosen, row, sub, 0); ++sub) {
      const MATHANDLE rec = CellHandle(chosen, row, 0, sub);
      // An empty reference is skipped without ending the loop, since later sub-rows may still hold
      // pipes.
      if (!rec) continue;
      names.Add(CellText(rohrdaten, rec, 0));
      handles.Add(rec);
    }
  });
  return names.GetSize() > 0;
}

bool vxFhkMmdSysUtil::getFhkSystemVmList(CStringArray& names, vxIntArray& codes, const CMatTable& table,
                                         MATHANDLE system) {
  codes.RemoveAll();
  const MATHANDLE t = table.GetHandle();
  MatCatalogueScope scope(t);
  const MATHANDLE sets = SubTable(t, L"Systemsets");
  const int flags = sets ? CellInt(sets, system, 5) : 0;
  // The codes 2, 3 and 4 are those findElementPlattenTable turns into the name suffixes S, EM and
  // DM, so both places must agree.
  const struct {
    int bit, code;
    const wchar_t* name;
  } patterns[3] = {{0x8000, 2, L"Schnecke"}, {0x10000, 3, L"Mäander"}, {0x20000, 4, L"Doppelmäander"}};
  // A system with none of the bits is offered all three patterns, so the list is never empty. With
  // 0x28000 just the codes 2 and 4 are listed.
  const bool any = (flags & (0x8000 | 0x10000 | 0x20000)) != 0;
  for (const auto& p : patterns) {
    if (any && !(flags & p.bit)) continue;
    names.Add(Tr(p.name));
    codes.Add(p.code);
  }
  return names.GetSize() > 0;
}

bool vxFhkMmdSysUtil::getFhkSystemRasterList(CStringArray& names, vxIntArray& spacings, const CMatTable& table,
                                             MATHANDLE system, MATHANDLE rohr) {
  names.RemoveAll();
  spacings.RemoveAll();
  MatCatalogueScope scope(table.GetHandle());
  // The spacings lie in a table below the system, so a system that is a plain key has none and the
  // result is false.
  const MATHANDLE raster = IsTable(system) ? SubTable(system, L"RohrRasterDaten") : 0;
  for (int sub = 0; raster && HasCell(raster, rohr, sub, 0); ++sub) {
    // The cell value times ten gives millimetres, cut to a whole number: 7.5 becomes 75 and 12.55
    // becomes 125.
    const int spacing = static_cast<int>(std::trunc(CellDouble(raster, rohr, 0, sub) * 10.0));
    CString name = CellText(raster, rohr, 4, sub);
    if (name.IsEmpty()) name.Format(L"%i mm", spacing);
    names.Add(name);
    spacings.Add(spacing);
  }
  return names.GetSize() > 0;
}

// ---- element plates

bool vxFhkMmdSysUtil::findElementPlattenTable(CMatTable& out, bool modul, const CMatTable& table, MATHANDLE recA,
                                              MATHANDLE recB, int verlegemuster, int nummer) {
  // Pattern 0 has no plates. On this and the other false returns out keeps its old value.
  if (verlegemuster == 0) return false;
  MatCatalogueScope scope(table.GetHandle());
  const wchar_t* suffix = verlegemuster == 2 ? L"S" : verlegemuster == 3 ? L"EM" : verlegemuster == 4 ? L"DM" : L"";
  const MATHANDLE plates = SubTable(table.GetHandle(), modul ? L"Modulabmessungen" : L"Verlegeplatten");
  if (!plates) return false;
  const CString ka = KeyText(recA), kb = KeyText(recB);
  CString names[5];
  // Names run from the most specific to the most general, and the first existing table wins. With
  // keys SYS and R16, pattern 2 and number 3 they are SYSR16_S_3, SYSR16_S, SYSR16_3, SYSR16 and
  // SYS. Changing the order would let a general table hide a specific one.
  names[0].Format(L"%s%s_%s_%i", ka.GetString(), kb.GetString(), suffix, nummer);
  names[1].Format(L"%s%s_%s", ka.GetString(), kb.GetString(), suffix);
  names[2].Format(L"%s%s_%i", ka.GetString(), kb.GetString(), nummer);
  names[3] = ka + kb;
  names[4] = ka;
  for (const CString& name : names)
    if (const MATHANDLE found = SubTable(plates, name)) {
      out = CMatTable(found);
      return true;
    }
  return false;
}

bool vxFhkMmdSysUtil::getElementPlattenVarianten(CStringArray& names, vxMatHandleArray& handles,
                                                 const CMatTable& platten, double laenge, double breite) {
  names.RemoveAll();
  handles.RemoveAll();
  const MATHANDLE t = platten.GetHandle();
  MatCatalogueScope scope(t);
  ForEachRow(t, [&](MATHANDLE rec) {
    // A length or breadth of 0 means no restriction. Other values are compared exactly, so they
    // must equal the number in the cell.
    if (laenge != 0.0 && CellDouble(t, rec, 0) != laenge) return;
    if (breite != 0.0 && CellDouble(t, rec, 1) != breite) return;
    const MATHANDLE ref = CellHandle(t, rec, 4);
    CString text;
    // A plate without article text is named by its key. A missing reference gives an empty name
    // but is still added, so names and handles keep the same index.
    if (!ref || matdbGetArticleText(ref, text) != MATDB_OK) text = KeyText(ref);
    names.Add(text);
    handles.Add(rec);
  });
  return true;
}

namespace {

void distinctValues(CStringArray& names, MATHANDLE t, int col, double laenge) {
  names.RemoveAll();
  MatCatalogueScope scope(t);
  // The set drops duplicates and puts the values in ascending order. CellDouble turns non-finite
  // numbers into 0, so no NaN can upset that order.
  std::set<double> values;
  ForEachRow(t, [&](MATHANDLE rec) {
    if (laenge != 0.0 && CellDouble(t, rec, 0) != laenge) return;
    // Without HasCell a missing cell would appear in the list as 0.
    if (HasCell(t, rec, 0, col)) values.insert(CellDouble(t, rec, col));
  });
  for (double v : values) {
    CString s;
    s.Format(L"%.0f", v);
    names.Add(s);
  }
}

}  // namespace

bool vxFhkMmdSysUtil::getElementPlattenLaengen(CStringArray& names, const CMatTable& platten) {
  distinctValues(names, platten.GetHandle(), 0, 0.0);
  return true;
}

bool vxFhkMmdSysUtil::getElementPlattenBreiten(CStringArray& names, const CMatTable& platten, double laenge) {
  // Only breadths of plates with the given length are listed, so that a second choice fits the
  // first; length 0 lists the breadths of all plates.
  distinctValues(names, platten.GetHandle(), 1, laenge);
  return true;
}

// ---- result attributes

void vxFhkOutputUtil::addAttributeNodesBaseInfo(CNode* node, double zoneRohrlaenge, double zoneFlaeche,
                                                const CString& rasterText, double gesamtRohrlaenge,
                                                double anbindeLaenge, const CString& systemName) {
  if (!node) return;
  constexpr enUnit kMetre = 1001, kSquareMetre = 2001;
  node->AddChild(vxAttrHelper::createNode(L"VX_BA_ZONE_PIPE_LENGTH:ZONE_LAE:ZONE_LAE_ROUNDED", zoneRohrlaenge, kMetre,
                                          1, -1, L""));
  node->AddChild(vxAttrHelper::createNode(L"VX_BA_ZONE_AREA:FLAE", zoneFlaeche, kSquareMetre, 1, -1, L""));
  // Spacing and system name are passed as text and so carry no unit, unlike the lengths and the
  // area.
  node->AddChild(vxAttrHelper::createNode(L"VX_BA_GRID_SPACING:RA:RA_ROUNDED", rasterText.GetString(), -1, L""));
  node->AddChild(
      vxAttrHelper::createNode(L"VX_BA_TOTAL_PIPE_LENGTH:LAE:LAE_ROUNDED", gesamtRohrlaenge, kMetre, 1, -1, L""));
  node->AddChild(
      vxAttrHelper::createNode(L"VX_BA_FEED_PIPE_LENGTH:ANBLAE:ANBLAE_ROUNDED", anbindeLaenge, kMetre, 1, -1, L""));
  node->AddChild(vxAttrHelper::createNode(L"VX_BA_SYSTEM_NAME:SYSTEM", systemName.GetString(), -1, L""));
}
