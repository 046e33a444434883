// Apartment-station data: the "WOST_DATEN" data tree of a station element read into its record.
#include "netframework/Wohnungsstation.h"

#include <cwchar>

#include <corebase/DataTree.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/NetModule.h"

namespace {

// Reads the data of an apartment station from a text stored at its drawing element.
// ReadWohnungsstationDaten fetches the text by the element's handle, and ParseWohnungsstationDaten
// turns it into a tree and copies the leaves into a new record. The Take helpers leave a member
// alone when its leaf is missing, so leaves and child nodes are optional and the record's defaults
// stand in for them. A wrong root name or an unusable text gives no record at all.
constexpr double kMinSetting = 1e-10;  // a strand-valve setting at or below it is not taken

// The value is both input and output: it must hold its default before the call.
void TakeInt(const CNode& node, const wchar_t* leaf, int32_t& value) {
  if (const CLeaf* l = node.FindLeaf(leaf)) value = l->GetIntLeafValue(value);
}
void TakeDouble(const CNode& node, const wchar_t* leaf, double& value) {
  if (const CLeaf* l = node.FindLeaf(leaf)) value = l->GetDblLeafValue(value);
}
void TakeText(const CNode& node, const wchar_t* leaf, CString& value) {
  if (const CLeaf* l = node.FindLeaf(leaf)) value = l->GetOnlyValue();
}

}  // namespace

void WOHNUNGSSTATION_DATEN::reset() {
  // Saved first because the assignment below replaces the whole object. Assigning a fresh record
  // returns each other member to its default, including members added later.
  const CString keptHandle = handle, keptSet = articleSet, keptStrv = strvName, keptDdr = ddrName;
  *this = WOHNUNGSSTATION_DATEN();
  handle = keptHandle;
  articleSet = keptSet;
  strvName = keptStrv;
  ddrName = keptDdr;
}

std::unique_ptr<WOHNUNGSSTATION_DATEN> ParseWohnungsstationDaten(const CString& text) {
  // Empty and overlong texts are turned away before the tree is built.
  if (text.IsEmpty() || text.GetLength() > kMaxWohnungsstationText) return nullptr;
  // The tree is owned here and freed on each way out, so the record must hold copies and no
  // pointers into it.
  std::unique_ptr<CNode> root(TreeItems::ReadFromString(text, 1));
  if (!root || root->GetName() != L"WOST") return nullptr;
  auto data = std::make_unique<WOHNUNGSSTATION_DATEN>();
  data->reset();
  const CNode& r = *root;
  TakeInt(r, L"VERSION", data->version);
  TakeText(r, L"MMD", data->mmd);
  TakeText(r, L"NAME", data->name);
  TakeText(r, L"HANDLE", data->handle);
  TakeText(r, L"ARTICLESET", data->articleSet);
  TakeDouble(r, L"HZ_DPSEK_MIN", data->hzDpSekMin);
  TakeDouble(r, L"HZ_DPSEK_MAX", data->hzDpSekMax);
  TakeDouble(r, L"HZ_MSTROM_MAX", data->hzMassenstromMax);
  TakeDouble(r, L"HZ_VL_TEMP_SEK_MIN", data->hzVlTempSekMin);
  TakeDouble(r, L"HZ_VL_TEMP_SEK_MAX", data->hzVlTempSekMax);
  TakeDouble(r, L"TW_DURCHFLUSS", data->twDurchfluss);
  TakeDouble(r, L"TW_DURCHFLUSS_KURVE", data->twDurchflussKurve);
  TakeInt(r, L"HZ_FBH_INCL", data->fbhIncl);
  TakeInt(r, L"HZ_ANZ_FBH_KREISE", data->fbhKreise);
  TakeDouble(r, L"HZ_FBH_Q", data->fbhQ);
  TakeDouble(r, L"HZ_FBH_DP", data->fbhDp);
  TakeDouble(r, L"HZ_FBH_VOL", data->fbhVol);
  TakeInt(r, L"HZ_ZAEHLER", data->hzZaehler);
  TakeDouble(r, L"HZ_ZAEHLER_VOL", data->hzZaehlerVol);
  TakeDouble(r, L"HZ_ZAEHLER_DP", data->hzZaehlerDp);
  TakeInt(r, L"KW_ZAEHLER", data->kwZaehler);
  TakeDouble(r, L"KW_ZAEHLER_VOL", data->kwZaehlerVol);
  TakeDouble(r, L"KW_ZAEHLER_DP", data->kwZaehlerDp);
  TakeInt(r, L"SCHALTUNG", data->schaltung);
  TakeInt(r, L"Q_ELEKTRO_HEIZSTAB", data->elektroHeizstab);
  if (const CNode* strv = r.FindChild(L"STRV")) {
    TakeText(*strv, L"NAME", data->strvName);
    // Passing the previous leaf continues the search behind it, so repeated SET leaves are read in
    // turn.
    for (const CLeaf* set = strv->FindLeaf(L"SET"); set; set = strv->FindLeaf(L"SET", set)) {
      WOHNUNGSSTATION_DATEN::STRVSetting s;
      s.wert = set->GetDblLeafValue(0.0);
      s.name = set->GetValue(2);
      // Settings of 0 or below are dropped along with the tiny ones.
      if (s.wert > kMinSetting) data->strvSettings.Add(s);
    }
  }
  if (const CNode* ddr = r.FindChild(L"DDR")) {
    TakeText(*ddr, L"NAME", data->ddrName);
    // One walk over all leaves serves both names, and each list keeps the order of the leaves in
    // the tree.
    for (POSITION pos = ddr->GetFirstLeafPos(); pos;) {
      const CLeaf* leaf = ddr->GetNextLeaf(pos);
      // A setting line is the leaf's whole text: its ':'-separated fields are the line's own.
      CString value, part;
      // The tree has split the text at its colons, so the parts are joined again: "1" and "0.2"
      // become "1:0.2". The flag, not an empty value, decides about the colon, so an empty first
      // part keeps its place.
      for (bool more = leaf->GetFirstValue(part), first = true; more; more = leaf->GetNextValue(part), first = false) {
        if (!first) value += L':';
        value += part;
      }
      if (value.IsEmpty()) continue;
      if (leaf->GetName() == L"DPSET") data->dpSettings.AddTail(value);
      if (leaf->GetName() == L"KVSET") data->kvSettings.AddTail(value);
    }
  }
  if (const CNode* stl = r.FindChild(L"STL")) {
    for (const CLeaf* art = stl->FindLeaf(L"ART"); art; art = stl->FindLeaf(L"ART", art)) {
      // The second value names the article, so a leaf with fewer has nothing to list.
      if (art->GetValueCount() < 2) continue;
      WOHNUNGSSTATION_DATEN::sZusArtikel a;
      a.menge = art->GetDblLeafValue(0.0);
      a.artikel = art->GetValue(2);
      // Text that does not start with a number gives 0.
      a.wert = static_cast<int32_t>(wcstol(art->GetValue(3), nullptr, 10));
      if (!a.artikel.IsEmpty()) data->zusArtikel.Add(a);
    }
  }
  if (const CNode* ans = r.FindChild(L"ANS")) {
    TakeText(*ans, L"HZ_PRIM_VL", data->hzPrimVl);
    TakeText(*ans, L"HZ_PRIM_RL", data->hzPrimRl);
    TakeText(*ans, L"HZ_SEK_VL", data->hzSekVl);
    TakeText(*ans, L"HZ_SEK_RL", data->hzSekRl);
    TakeText(*ans, L"HZ_SEK_VL_2", data->hzSekVl2);
    TakeText(*ans, L"HZ_SEK_RL_2", data->hzSekRl2);
    TakeText(*ans, L"TW_PWC_IN", data->twPwcIn);
    TakeText(*ans, L"TW_PWC_OUT", data->twPwcOut);
    TakeText(*ans, L"TW_PWH_OUT", data->twPwhOut);
    TakeText(*ans, L"TW_PWH_C", data->twPwhC);
  }
  return data;
}

// Returns nullptr without a CAD connection, handle, stored text or valid tree. Otherwise the
// caller owns the record and must delete it.
WOHNUNGSSTATION_DATEN* ReadWohnungsstationDaten(const CString& handle) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || handle.IsEmpty()) return nullptr;
  CString text;
  // The text is looked up under this module's number, so the module number has to be right before
  // the call.
  if (!cad->getObjectStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), L"WOST_DATEN", text, 4,
                                    handle))
    return nullptr;
  return ParseWohnungsstationDaten(text).release();
}
