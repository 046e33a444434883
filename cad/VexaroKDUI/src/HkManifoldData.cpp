// Floor-heating manifolds: the outlet record exchanged with the heating
// module, the manifold label's texts, the floor-heating values of a project
// element; and the station data stored on a station block.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>

#include "KdUiLibrary.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/HkRadiator.h"
#include "VexaroKDUI/KdUiModule.h"
#include "SgDrawingSanitary.h"
#include "VexaroKDUI/SgTypes.h"
#include "arx/db.h"
#include "arx/dbents.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/DataTree.h"
#include "heatnet/KdNetHeizung2.h"

// Marks the functions that handle the heating module's pointer. It turns off the sanitizer's vptr
// check for the marked function alone; other checks stay on.
#define KDUI_CALLS_HEAT_MODULE __attribute__((no_sanitize("vptr")))

// The record is copied byte for byte to and from the heating module's record, so its layout is
// fixed. Moving or resizing a field must stop the build here, or the module would read values from
// the wrong place.
static_assert(sizeof(tSubnetOutletData) == 224);
static_assert(offsetof(tSubnetOutletData, mode) == 40);
static_assert(offsetof(tSubnetOutletData, name) == 97);
static_assert(offsetof(tSubnetOutletData, volume) == 200);
static_assert(offsetof(tSubnetOutletData, circuits) == 208);
// The heating module's record has the same offsets.
static_assert(sizeof(HzStrangausgangRecord) == sizeof(tSubnetOutletData));

namespace {

// The network module is made ready before it is fetched. Null means that there is no UI module or
// that the heating slot doesn't hold the expected class, so callers must test the result.
KDUI_CALLS_HEAT_MODULE CKdNetHeizung2* HkReadyHeatingModule() {
  CKdUiModule* ui = CKdUiModule::GetImplPtr();
  if (!ui) return nullptr;
  ui->EnsureNetModuleReady(SG::NetHeating, true);
  CKdRnModuleExports* module = ui->GetNetModule(SG::NetHeating);
  // The text is the compiler's encoded class name, with 14 as the length of "CKdNetHeizung2". The
  // static_cast checks nothing itself, so the name test has to come first; renaming the class
  // means changing this string and its length.
  return IsNetModuleOfClass(module, "14CKdNetHeizung2") ? static_cast<CKdNetHeizung2*>(module) : nullptr;
}

// The attributes of a label block by tag (a later one of a tag wins).
std::map<CString, AcDbObjectId> HkCollectAttributes(const AcDbObjectId& ref) {
  // Stays empty when the reference can't be opened, which callers see as a label without
  // attributes.
  std::map<CString, AcDbObjectId> out;
  AcDbBlockReference* br = nullptr;
  if (acdbOpenObject(br, ref, AcDb::kForRead) != Acad::eOk || !br) return out;
  AcDbObjectIterator* it = br->attributeIterator();
  // The step sits in the loop header, so the continue for an unreadable attribute still moves on.
  for (; it && !it->done(); it->step()) {
    AcDbAttribute* a = nullptr;
    if (acdbOpenObject(a, it->objectId(), AcDb::kForRead) != Acad::eOk || !a) continue;
    out[CString(a->tag())] = it->objectId();
    a->close();
  }
  // The iterator belongs to the caller and is released before its block reference is closed.
  delete it;
  br->close();
  return out;
}

// A null node and a missing leaf both give 0.0, so callers can't tell a missing value from a
// stored zero.
double HkFirstValue(const CNode* node, const wchar_t* leaf) {
  const CLeaf* l = node ? node->FindLeaf(leaf) : nullptr;
  return l ? l->GetDblLeafValue(0.0) : 0.0;
}
int HkFirstInt(const CNode* node, const wchar_t* leaf) {
  const CLeaf* l = node ? node->FindLeaf(leaf) : nullptr;
  return l ? l->GetIntLeafValue(0) : 0;
}

}  // namespace

// Zeroes the whole record, padding included. This holds only while the struct stays plain data
// without members that own memory.
void tSubnetOutletData::Clear() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

// The sizeof gives the field's capacity only because name is an array inside the record; with a
// pointer it would give the pointer's size.
void tSubnetOutletData::SetName(const CString& text) { SG::SetFixedNarrow(name, sizeof name, text.GetString()); }

CString tSubnetOutletData::GetName() const { return SG::GetFixedNarrow(name, sizeof name); }

// Sets only the fields named here and leaves the rest of rec as the caller had it.
void FillManifoldOutletData(const CFBHVerteiler& source, tSubnetOutletData& rec) {
  rec.SetName(source.name);
  CString number;
  number.Format(L"%d", source.elementNumber);
  // An int needs at most 11 characters, so the cut at 19 doesn't shorten the number.
  SG::SetFixedNarrow(rec.number, sizeof rec.number, number.Left(19).GetString());
  rec.mode = 1;
  rec.massFlow = source.valueE1;
  rec.pressureLoss = source.valueE2;
  rec.circuits = source.count;
  rec.heatRate = source.valueE4;
  rec.volume = source.valueE8;
  // Two connections for each circuit: a count of 6 gives 12.
  rec.connections = 2 * source.count;
}

// A tag ending in "+" carries the same number as its plain partner, followed by the translated
// unit.
std::vector<std::pair<CString, CString>> ManifoldLabelTexts(const tSubnetOutletData& rec) {
  // Rounded half up before formatting: 12.25 becomes 122.5, then 123, and gives 12.3.
  const double massFlow = std::floor(rec.massFlow * 10.0 + 0.5) / 10.0;
  // The loss is held in pascals, 100 to the millibar, and both casts cut off the fraction: 12399.9
  // gives 123 mbar and 12399 Pa.
  const int mbar = int(rec.pressureLoss / 100.0), pa = int(rec.pressureLoss);
  // The values go straight into a printf-style call, so each must match its format: int for %d,
  // double for %.1f, and GetString() for %s.
  auto fmt = [](const wchar_t* f, auto... v) {
    CString s;
    s.Format(f, v...);
    return s;
  };
  const CString W = kdui::Tr(L"@Watt@W"), kgh = kdui::Tr(L"kg/h"), mb = kdui::Tr(L"mbar"), Pa = kdui::Tr(L"@Pascal@Pa"),
                l = kdui::Tr(L"@Liter@l");
  return {
      {L"VE_NR", SG::GetFixedNarrow(rec.number, sizeof rec.number)},
      {L"VE_NAME", rec.GetName()},
      {L"QNORM", fmt(L"%.1f", rec.heatRate)},
      {L"QNORM+", fmt(L"%.1f %s", rec.heatRate, W.GetString())},
      {L"MS", fmt(L"%.1f", massFlow)},
      {L"MS+", fmt(L"%.1f %s", massFlow, kgh.GetString())},
      {L"DP_MBAR", fmt(L"%d", mbar)},
      {L"DP_MBAR+", fmt(L"%d %s", mbar, mb.GetString())},
      {L"DP", fmt(L"%d", pa)},
      {L"DP+", fmt(L"%d %s", pa, Pa.GetString())},
      {L"N", fmt(L"%d", rec.connections)},
      {L"WI", fmt(L"%.1f", rec.volume)},
      {L"WI+", fmt(L"%.1f %s", rec.volume, l.GetString())},
      {L"VX_HT_MANIFOLD_CIRCUITS", fmt(L"%d", rec.circuits)},
  };
}

// The name is upper-cased first, so "FBHV" is found in any case and at any position.
bool IsFloorHeatingManifold(const AcDbObjectId& ref) {
  CString name = getBlockname(ref);
  name.MakeUpper();
  return name.Find(L"FBHV") >= 0;
}

// Returns 1 only when the module has filled the record. On each path that returns 0, rec keeps its
// old contents.
KDUI_CALLS_HEAT_MODULE int ReadManifoldOutletData(const AcDbObjectId& ref, tSubnetOutletData& rec) {
  if (!IsFloorHeatingManifold(ref)) return 0;
  CKdNetHeizung2* module = HkReadyHeatingModule();
  if (!module) return 0;
  HzStrangausgangRecord record;
  // rec goes in as well as out: the module receives the caller's values, mode among them, before
  // it answers.
  std::memcpy(static_cast<void*>(&record), &rec, sizeof rec);
  if (!module->getStrangausgangDaten(ToHandle(ref), record)) return 0;
  std::memcpy(static_cast<void*>(&rec), &record, sizeof rec);
  return 1;
}

// Tags the label doesn't have are passed over, and attributes whose tag isn't in the table keep
// their text.
void WriteManifoldLabelTexts(const AcDbObjectId& label, const tSubnetOutletData& rec) {
  const std::map<CString, AcDbObjectId> attributes = HkCollectAttributes(label);
  for (const auto& [tag, text] : ManifoldLabelTexts(rec)) {
    const auto it = attributes.find(tag);
    if (it == attributes.end()) continue;
    AcDbAttribute* a = nullptr;
    if (acdbOpenObject(a, it->second, AcDb::kForWrite) != Acad::eOk || !a) continue;
    a->setTextString(text.GetString());
    a->close();
  }
}

int WriteManifoldLabels(const AcDbObjectId& manifold, const AcDbObjectId& label) {
  tSubnetOutletData rec;
  // The mode has to be set before the read, because the record is handed to the module as part of
  // the request.
  rec.mode = 1;
  if (!ReadManifoldOutletData(manifold, rec)) return 0;
  WriteManifoldLabelTexts(label, rec);
  return 1;
}

// Does nothing without an FbhEed child or a heating module. StoreStationData deletes that child,
// so for the same node this call has to come first.
KDUI_CALLS_HEAT_MODULE void SendFloorHeatingData(const CNode* element, const AcDbObjectId& ref) {
  const CNode* values = element ? element->FindChild(L"FbhEed") : nullptr;
  if (!values) return;
  CKdNetHeizung2* module = HkReadyHeatingModule();
  if (!module) return;
  tSubnetOutletData rec;
  // A missing leaf is sent as zero.
  rec.heatRate = HkFirstValue(values, L"waermestrom");
  rec.pressureLoss = HkFirstValue(values, L"druckverlust");
  rec.volume = HkFirstValue(values, L"volumen");
  rec.circuits = HkFirstInt(values, L"heizkreise");
  rec.mode = 5;
  HzStrangausgangRecord record;
  std::memcpy(static_cast<void*>(&record), &rec, sizeof rec);
  module->setStrangausgangDaten(ToHandle(ref), record);
}

// --- station data

CString& NodeToText(const CNode* node, CString& out, bool flag) {
  // The text is cleared first, so a null node gives an empty string. The result is the caller's
  // own buffer, and the next call with it overwrites the text.
  out.Empty();
  if (node) node->WriteToString(out, false, false, flag, 0, L':');
  return out;
}

// Builds one chain of extended data: 1001 names the application, 1000 is a string, 1005 a handle,
// 1040 a real and 1071 an integer. Values carry no names, so only their position tells them apart,
// and the zeros hold places. The caller releases the chain with acutRelRb.
resbuf* BuildStationHeatingRecord(const CNode* h, int stationType) {
  auto v = [h](const wchar_t* leaf) { return HkFirstValue(h, leaf); };
  auto i = [h](const wchar_t* leaf) { return HkFirstInt(h, leaf); };
  // The closing 0 ends the argument list. The arguments are untyped, so reals must be written as
  // 0.0 and integers as 0.
  resbuf* head = acutBuildList(1001, L"VX_HZ_BT", 1071, 1, 1071, 0, 1071, -1, 1005, L"", 1005, L"", 1000, L"", 0);
  resbuf* body = nullptr;
  // The two station types use different layouts after the common head: Volumen1 is the second
  // value for type 0 and the seventh for the other.
  if (stationType == 0) {
    body = acutBuildList(1040, v(L"Q"), 1040, v(L"Volumen1"), 1040, v(L"t_RL"), 1040, v(L"t_VL"), 1071, 0, 1040,
                         v(L"auslTemp_K_VL"), 1040, v(L"auslTemp_K_RL"), 1040, v(L"kv-Wert_HZ_Prim"), 1040,
                         v(L"kv-Wert_HZ_Sek"), 1071, i(L"bKvWert_HZ_Prim"), 1071, i(L"bKvWert_HZ_Sek"), 1040, 0.0, 1040,
                         v(L"dpMax_HZ_Prim"), 0);
  } else {
    body = acutBuildList(1040, v(L"Q"), 1040, 0.0, 1071, 0, 1040, 0.0, 1040, 0.0, 1040, 0.0, 1040, v(L"Volumen1"), 1040,
                         0.0, 1040, 0.0, 1071, 0, 1071, 0, 1071, 0, 1005, L"", 1000, L"", 1000, L"", 1040, 0.0, 1040,
                         0.0, 1040, 0.0, 1040, v(L"t_RL"), 1040, v(L"t_VL"), 1071, i(L"bKvWert_HZ_Prim"), 1040,
                         v(L"kv-Wert_HZ_Prim"), 1040, 0.0, 0);
  }
  // If only one half could be built it is released here, so the caller gets either a full chain or
  // null.
  if (!head || !body) {
    if (head) acutRelRb(head);
    if (body) acutRelRb(body);
    return nullptr;
  }
  resbuf* tail = head;
  while (tail->rbnext) tail = tail->rbnext;
  // Once the body hangs on the head's last node, a single release of head frees both.
  tail->rbnext = body;
  return head;
}

// The water record has one layout for both station types. It follows the same rules of position
// and release as the heating record.
resbuf* BuildStationWaterRecord(const CNode* t) {
  auto v = [t](const wchar_t* leaf) { return HkFirstValue(t, leaf); };
  return acutBuildList(1001, L"VX_TW_BT", 1071, 1, 1071, 0, 1071, -1, 1005, L"", 1040, 0.0, 1040, 0.0, 1040, 0.0, 1040,
                       0.0, 1040, 0.0, 1040, 0.0, 1071, 0, 1000, L"", 1040, 0.0, 1040, 0.0, 1040, 0.0, 1071, 1, 1040,
                       v(L"kv-Wert_PWC"), 1040, v(L"dp(Oeffn)_PWC"), 1040, 0.0, 1071, 1, 1040, v(L"kv-Wert_PWH"), 1040,
                       v(L"dp(Oeffn)_PWH"), 1071, 1, 1040, v(L"kv-Wert_PWH-C"), 1071, 0, 1071, 1, 1040, 0.0, 1040, 0.0,
                       1040, v(L"PWH-Temperatur"), 1040, v(L"dp(Oeffn)_PWH-C"), 0);
}

// Splits the station node: known children are stored in their own places, then removed, and the
// remainder is stored last. The node is changed for the caller too. A missing StationType counts
// as 0, and types other than 0 and 1 leave node and block untouched.
void StoreStationData(CNode* station, const AcDbObjectId& ref) {
  if (!station) return;
  const CLeaf* typeLeaf = station->FindLeaf(L"StationType");
  const int type = typeLeaf ? typeLeaf->GetIntLeafValue(0) : 0;
  if (type != 0 && type != 1) return;
  VEXAROVARS* vars = KdUiVars();
  CString text;
  if (const CNode* wost = station->FindChild(L"WOST"); wost && vars)
    vars->make(L"WOST_DATEN", NodeToText(wost, text, false).GetString(), VST_OBJECT, ref);
  for (auto [child, variable] : {std::pair{L"PUMPEN_HZ", L"PUMPENDATEN_WOST_HZ"}, {L"PUMPEN_Z", L"PUMPENDATEN_WOST_Z"}})
    if (const CNode* c = station->FindChild(child))
      if (const CNode* pumps = c->FindChild(L"PUMPEN"); pumps && vars)
        vars->make(variable, NodeToText(pumps, text, false).GetString(), VST_OBJECT, ref);
  if (const CNode* h = station->FindChild(L"HzEed"))
    if (resbuf* rb = BuildStationHeatingRecord(h, type)) {
      // The chain is still ours after this call, so it is released straight afterwards.
      XData::SetXData(ref, rb);
      acutRelRb(rb);
    }
  if (const CNode* t = station->FindChild(L"TwEed"))
    if (resbuf* rb = BuildStationWaterRecord(t)) {
      XData::SetXData(ref, rb);
      acutRelRb(rb);
    }
  // This must follow the reads above, which need these children. Each search starts afresh, so
  // several children of one name all go. FbhEed and ProductData are removed without being stored
  // by this function.
  for (const wchar_t* child : {L"WOST", L"PUMPEN_HZ", L"PUMPEN_Z", L"HzEed", L"TwEed", L"FbhEed", L"ProductData"})
    while (CNode* c = station->FindChild(child)) station->DeleteChild(c);
  for (const wchar_t* leaf : {L"BlockFile2D", L"BlockFile3D"})
    while (CLeaf* l = station->FindLeaf(leaf)) station->DeleteLeaf(l);
  // Comes last so that the text holds only what is left of the node.
  if (vars) vars->make(L"DrawStation", NodeToText(station, text, false).GetString(), VST_OBJECT, ref);
}
