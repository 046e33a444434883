// The catalogue list: the user catalogue first, then the edition's (or, in
// manufacturer-data mode, every) catalogue whose data name it.
#include "netframework/CatalogList.h"

#include <corebase/Localizer.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

namespace {

// Builds the list of catalogues a user can pick from and reads texts out of each catalogue's
// "StringTable". Control starts from the catalogues the CAD interface reports; the edition then
// decides which of them enter the list and which becomes the default. A text lookup goes through
// the catalogue currently selected in the material database, so a catalogue must be selected
// before its table is read, and it stays selected afterwards.
constexpr const wchar_t* kUserId = L"RN_USER";

bool EndsWith(const CString& text, const CString& tail) {
  return !tail.IsEmpty() && text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
}

}  // namespace

CatalogEntry UserCatalogEntry() { return CatalogEntry{L"Benutzerdefiniert", L"USER", kUserId}; }

// Gives a bare file name or nothing: a value with "..", a slash, a backslash or a colon yields an
// empty string. "logo" becomes "logo.bmp", while "LOGO.BMP" is kept as it is.
CString CatalogueLogoFileName(const CString& value) {
  CString name = value;
  name.Trim();
  if (name.IsEmpty() || name.Find(L"..") >= 0 || name.FindOneOf(L"\\/:") >= 0) return CString();
  if (name.Right(4).CompareNoCase(L".BMP") != 0) name += L".bmp";
  return name;
}

// An empty result stands for every failure, and BuildCatalogList uses it to leave a catalogue out.
CString ReadCatalogueName(const CString& folder) {
  if (folder.IsEmpty() || matdbSelectCatalog(folder) != MATDB_OK) return CString();
  MATHANDLE table = 0;
  if (matdbFindNode(0, L"StringTable", table) != MATDB_OK) return CString();
  const MATHANDLE row = matdbGetKeyHandle(L"ArtikelInfo1");
  CString name;
  if (!row || matdbReadCellText(name, table, row, 0, 0) != MATDB_OK) return CString();
  return name;
}

bool BuildCatalogList(const CString& /*standardKey*/, const CString& catalogKey, const CatalogEdition& edition,
                      CatalogEntryArray& list, CatalogEntry& defaultEntry) {
  list.RemoveAll();
  defaultEntry = UserCatalogEntry();
  CatalogList available;
  if (CADWrapper* cad = CadInterface::Get()) cad->getCatalogList(available, catalogKey, true, nullptr);

  if (edition.allCatalogues) {
    for (POSITION pos = available.GetHeadPosition(); pos;) {
      const CatalogListEntry& c = available.GetNext(pos);
      const CString name = ReadCatalogueName(c.mmdFile);
      if (!name.IsEmpty()) list.Add(CatalogEntry{name, c.mmdFile, c.id});
    }
    // In this mode defaultEntry remains the user catalogue set at the top.
    return list.GetSize() > 0;
  }

  for (POSITION pos = available.GetHeadPosition(); pos;) {
    const CatalogListEntry& c = available.GetNext(pos);
    if (c.id == kUserId) list.Add(CatalogEntry{L"Benutzerdefiniert", c.mmdFile, c.id});
  }
  // This entry is added without looking at the available list; if its name cannot be read, the
  // folder serves as the name.
  if (edition.profileKey == L"HARNEK_BER") {
    const CString folder = L"NEUTRAL_RSAW_BER";
    CString name = ReadCatalogueName(folder);
    list.Add(CatalogEntry{name.IsEmpty() ? folder : name, folder, folder});
  }
  // The key of the preferred default: profile "ABC" in region "FRA" gives "ABC_FRA", while a
  // profile already ending in "FRA", or region "DEU" or "OES", keeps the profile key.
  CString countryKey = edition.profileKey;
  const CString region = CLocalizer::instance()->GetMyRegionsToken();
  if (region != L"DEU" && region != L"OES" && !EndsWith(edition.profileKey, region))
    countryKey.Format(L"%s_%s", edition.profileKey.GetString(), region.GetString());
  if (!edition.profileKey.IsEmpty()) {
    for (POSITION pos = available.GetHeadPosition(); pos;) {
      const CatalogListEntry& c = available.GetNext(pos);
      // Find must return 0, so the id has to begin with the profile key; containing it further on
      // is not enough.
      if (c.id == kUserId || c.id.Find(edition.profileKey) != 0 || c.mmdFile.IsEmpty()) continue;
      const CString name = ReadCatalogueName(c.mmdFile);
      if (name.IsEmpty()) continue;
      CatalogEntry entry{name, c.mmdFile, c.id};
      list.Add(entry);
      // Each entry replaces the default until one matches countryKey exactly. With "ABC_FRA"
      // wanted, the ids "ABC", "ABC_FRA", "ABC_ITA" end on "ABC_FRA"; without a match the last
      // entry wins.
      if (defaultEntry.id != countryKey) defaultEntry = entry;
    }
  }
  return list.GetSize() > 0;
}

namespace {

CString StringTableText(const wchar_t* name) {
  MATHANDLE table = 0;
  if (matdbFindNode(0, L"StringTable", table) != MATDB_OK) return CString();
  const MATHANDLE row = matdbGetKeyHandle(name);
  CString text;
  if (!row || matdbReadCellText(text, table, row, 0, 0) != MATDB_OK) return CString();
  return text;
}

}  // namespace

CatalogueStringTexts ReadCatalogueStringTexts(const CString& catalogueKey, const wchar_t* bomKeyName,
                                              const wchar_t* bomSuffix, const CString& userBomKey) {
  CatalogueStringTexts texts;
  if (!catalogueKey.IsEmpty() && matdbSelectCatalog(catalogueKey) == MATDB_OK) {
    texts.billOfMaterialKey = StringTableText(bomKeyName);
    texts.logoFile = StringTableText(L"HERSTELLERLOGO");
  }
  // Also reached when the catalogue could not be selected, so the key is then derived from the
  // arguments alone.
  if (texts.billOfMaterialKey.IsEmpty())
    texts.billOfMaterialKey = catalogueKey == L"USER" ? userBomKey : catalogueKey + bomSuffix;
  if (!texts.logoFile.IsEmpty() && texts.logoFile.Right(4).CompareNoCase(L".BMP") != 0) texts.logoFile += L".bmp";
  return texts;
}
