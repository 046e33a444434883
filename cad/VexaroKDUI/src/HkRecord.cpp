// The radiator's stored record and its older layouts, the project's radiator
// and floor-heating manifold nodes, and the record from the radiator tool's
// drawing variables.
#include <cstring>

#include "VexaroKDUI/App.h"
#include "afx/tchar.h"
#include "VexaroKDUI/HkRadiator.h"
#include "VexaroKDUI/SgTypes.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/CheckedNumber.h"
#include "corebase/DataTree.h"
#include "corebase/Logger.h"

// --- texts

void SetHkText(char16_t* field, size_t size, const CString& text, size_t chars) {
  // Zeroing the whole field first leaves everything behind the text at zero, so the text ends in a
  // terminator wherever the loop stops. The size counts char16_t units, not bytes.
  std::memset(field, 0, size * sizeof(char16_t));
  if (size == 0) return;
  // The last unit stays reserved for the terminator. The return for size 0 must come before this,
  // because size - 1 would wrap around to a huge value.
  if (chars > size - 1) chars = size - 1;
  size_t used = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const unsigned c = static_cast<unsigned>(text[i]);
    if (c > 0xFFFF) {
      // A character above 0xFFFF takes two units and is dropped whole when just one is left, so
      // the field never ends in half a surrogate pair. Example: 0x1F600 gives v = 0xF600 and is
      // stored as 0xD83D, 0xDE00.
      if (used + 2 > chars) break;
      const unsigned v = c - 0x10000;
      field[used++] = char16_t(0xD800 + (v >> 10));
      field[used++] = char16_t(0xDC00 + (v & 0x3FF));
    } else {
      if (used + 1 > chars) break;
      field[used++] = char16_t(c);
    }
  }
}

// The counterpart of SetHkText. Reading stops at the first zero or after size units, so a
// completely filled field without a terminator is read correctly too.
CString GetHkText(const char16_t* field, size_t size) {
  std::wstring out;
  for (size_t i = 0; i < size && field[i]; ++i) {
    const unsigned c = field[i];
    // A high surrogate is joined just when a low one follows inside the field; a lone half passes
    // through unchanged. Example: 0xD83D, 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < size && field[i + 1] >= 0xDC00 && field[i + 1] < 0xE000) {
      out.push_back(wchar_t(0x10000 + ((c - 0xD800) << 10) + (field[i + 1] - 0xDC00)));
      ++i;
    } else {
      out.push_back(wchar_t(c));
    }
  }
  return CString(out);
}

namespace {

// Copied bytewise because the numbers of a packed layout lie at odd offsets (51 and 55 in the
// 226-byte one), where a cast to int32_t* would be an unaligned access.
int32_t HkReadInt32(const unsigned char* b) {
  int32_t v;
  std::memcpy(&v, b, 4);
  return v;
}
double HkReadReal(const unsigned char* b) {
  double v;
  std::memcpy(&v, b, 8);
  return v;
}
// An ANSI text of a legacy record into a field (up to its terminator, at
// most the field's size with the terminator).
template <size_t N>
void HkLegacyText(char16_t (&field)[N], const unsigned char* b, size_t size) {
  SetHkText(field, SG::GetFixedNarrow(reinterpret_cast<const char*>(b), size));
}

}  // namespace

// Works as long as the record consists of plain numbers and character arrays; a member with its
// own constructor, such as a CString, would be destroyed by the memset.
void tHkRecord::Clear() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

// The size alone decides how the bytes are read. A null pointer or an unknown size returns false
// and leaves the record as it was.
bool tHkRecord::FromBytes(const unsigned char* b, int size) {
  if (!b) return false;
  if (size == kSize) {
    // The current layout is taken over byte for byte, so changing the order or width of the
    // record's members changes the meaning of data already stored.
    std::memcpy(static_cast<void*>(this), b, kSize);
    return true;
  }
  // Byte offsets and byte lengths within the stored block. An offset of -1 marks a value the
  // layout doesn't have.
  struct Layout {
    int size, roomNo, roomNoLen, roomName, roomNameLen, ti, qhk, her, herLen, typ, typLen, mod, modLen, dims, ms, wi,
        code, shortText;
  };
  static constexpr Layout k226 = {226, 0, 10, 10, 41, 51, 55, 59, 41, 100, 41, 141, 41, 182, 198, 206, 214, 219};
  // No water content here. The four dimensions end at byte 118 and the mass flow starts at 123;
  // the bytes between are not read.
  static constexpr Layout k143 = {143, 0, 7, 7, 21, 28, 32, 36, 25, 61, 21, 82, 21, 103, 123, -1, 131, 136};
  const Layout* l = size == kLegacySize226 ? &k226 : size == kLegacySize143 ? &k143 : nullptr;
  if (!l) return false;
  // Cleared once the layout is known, so a refused block costs nothing. Members without a legacy
  // counterpart, such as apartment, storey and building, stay empty.
  Clear();
  HkLegacyText(roomNumber, b + l->roomNo, size_t(l->roomNoLen));
  HkLegacyText(roomName, b + l->roomName, size_t(l->roomNameLen));
  roomTemperature = HkReadInt32(b + l->ti);
  heatOutput = HkReadInt32(b + l->qhk);
  HkLegacyText(manufacturer, b + l->her, size_t(l->herLen));
  HkLegacyText(type, b + l->typ, size_t(l->typLen));
  HkLegacyText(model, b + l->mod, size_t(l->modLen));
  // Four consecutive 4-byte integers: in the 226-byte layout at 182, 186, 190 and 194, ending
  // where the mass flow begins at 198.
  height = HkReadInt32(b + l->dims);
  depth = HkReadInt32(b + l->dims + 4);
  length = HkReadInt32(b + l->dims + 8);
  sections = HkReadInt32(b + l->dims + 12);
  massFlow = HkReadReal(b + l->ms);
  waterContent = l->wi >= 0 ? HkReadReal(b + l->wi) : 0.0;
  HkLegacyText(connectionCode, b + l->code, 5);
  // The last text ends exactly at the block's size in both layouts: 219 + 7 = 226 and 136 + 7 =
  // 143.
  HkLegacyText(shortText, b + l->shortText, 7);
  return true;
}

// --- the scheme symbol's data

void HkRecordFromRadiatorData(const SG::tRadiatorData& d, tHkRecord& rec) {
  // The symbol's data carry no apartment, storey or building, so without this the record would
  // keep those of an earlier use.
  rec.Clear();
  SetHkText(rec.roomNumber, SG::GetFixedText(d.Text1));
  SetHkText(rec.roomName, SG::GetFixedText(d.Text2));
  rec.roomTemperature = d.Int3;
  rec.heatOutput = d.Int4;
  SetHkText(rec.manufacturer, SG::GetFixedText(d.Text5));
  SetHkText(rec.type, SG::GetFixedText(d.Text6));
  SetHkText(rec.model, SG::GetFixedText(d.Text7));
  rec.height = d.Int8;
  rec.depth = d.Int9;
  rec.length = d.Int10;
  rec.sections = d.Int11;
  rec.massFlow = d.Dbl12;
  rec.waterContent = d.Dbl13;
  SetHkText(rec.connectionCode, SG::GetFixedText(d.Text14));
  SetHkText(rec.shortText, SG::GetFixedText(d.Text15));
}

// The reverse of HkRecordFromRadiatorData, with the same fifteen pairs; a change to one mapping
// needs the same change in the other. Apartment, storey and building don't survive a round trip.
void RadiatorDataFromHkRecord(const tHkRecord& rec, SG::tRadiatorData& d) {
  SG::SetFixedText(d.Text1, GetHkText(rec.roomNumber));
  SG::SetFixedText(d.Text2, GetHkText(rec.roomName));
  d.Int3 = rec.roomTemperature;
  d.Int4 = rec.heatOutput;
  SG::SetFixedText(d.Text5, GetHkText(rec.manufacturer));
  SG::SetFixedText(d.Text6, GetHkText(rec.type));
  SG::SetFixedText(d.Text7, GetHkText(rec.model));
  d.Int8 = rec.height;
  d.Int9 = rec.depth;
  d.Int10 = rec.length;
  d.Int11 = rec.sections;
  d.Dbl12 = rec.massFlow;
  d.Dbl13 = rec.waterContent;
  SG::SetFixedText(d.Text14, GetHkText(rec.connectionCode));
  SG::SetFixedText(d.Text15, GetHkText(rec.shortText));
}

// --- the project's nodes

namespace {

// Value `index` (from 1) of the leaf; false when the leaf or the value is
// missing, or (setIfEmpty false) the value is empty.
bool HkValue(const CLeaf* leaf, int index, CString& out, bool setIfEmpty = true) {
  // With setIfEmpty false the result is false although out has already been overwritten with the
  // empty text, which is why the readers below fetch into a local variable.
  if (!leaf || !leaf->GetValue(index, out)) return false;
  return setIfEmpty || !out.IsEmpty();
}
void HkReadInt(const CLeaf* leaf, int index, int& v, bool setIfEmpty = true) {
  CString t;
  // A missing value leaves v alone, while an empty one sets it to 0 unless setIfEmpty is false.
  // _wtoi stops at the first non-digit, so "12,5" gives 12.
  if (HkValue(leaf, index, t, setIfEmpty)) v = ::_wtoi(t);
}
// An empty value is 0; one that is no finite number is named in the log and leaves v as it was.
void HkReadDouble(const CLeaf* leaf, int index, double& v, bool setIfEmpty = true) {
  CString t;
  if (!HkValue(leaf, index, t, setIfEmpty)) return;
  CString trimmed = t;
  // The trimmed copy is for parsing; the log entry below shows the value as it was stored.
  trimmed.Trim();
  if (trimmed.IsEmpty()) {
    v = 0.0;
    return;
  }
  double read = 0.0;
  std::wstring why;
  if (vxNumber::Parse(std::wstring_view(trimmed.GetString(), size_t(trimmed.GetLength())), read, vxNumber::Rule::Any(),
                      &why)) {
    v = read;
    return;
  }
  CString field;
  field.Format(L"%s (Wert %d)", leaf->GetName().GetString(), index);
  CLogger::Log(vxNumber::Refusal(L"Heizk\u00f6rper-Datensatz", field.GetString(), t.GetString(), why).c_str());
}
void HkReadText(const CLeaf* leaf, int index, CString& v) {
  CString t;
  if (HkValue(leaf, index, t)) v = t;
}

}  // namespace

bool IsSingleChar(const CString& text, wchar_t c) { return text.GetLength() == 1 && text[0] == c; }

// Overlays the node's values on the members: what the node lacks keeps its earlier value. The
// order counts, because later leaves replace or complete what earlier ones have set.
void CHeizkoerper::ReadFromNode(const CNode* node) {
  if (!node) return;
  const CLeaf* pro = node->FindLeaf(L"ProEl");
  HkReadInt(pro, 2, elementId);
  const CLeaf* exp = node->FindLeaf(L"Exp");
  HkReadText(exp, 1, manufacturer);
  HkReadText(exp, 2, model);
  HkReadText(exp, 3, type);
  HkReadDouble(exp, 4, waterContent);
  HkReadInt(exp, 5, sectionCount);
  if (const CLeaf* gd = node->FindLeaf(L"GD")) {
    HkReadInt(gd, 4, baseValue);
    HkReadInt(gd, 5, height);
    HkReadInt(gd, 6, length);
    HkReadInt(gd, 7, depth);
    // Takes precedence over the water content from the Exp leaf, even when it is empty and
    // therefore read as 0.
    HkReadDouble(gd, 12, waterContent);
    HkReadDouble(gd, 13, valueB);
    HkReadDouble(gd, 14, valueA);
    HkReadInt(gd, 15, sectionWidth);
    int extra = 0;
    CString t;
    // Added to the length read from value 6, so it has to come after that. Example: 1000 with an
    // extra of 200 gives 1200.
    if (HkValue(gd, 18, t)) {
      extra = ::_wtoi(t);
      length += extra;
    }
    // A fallback for when the Exp leaf gave no type.
    if (type.IsEmpty()) HkReadText(gd, 20, type);
    HkReadText(gd, 21, gd21);
    HkReadText(gd, 22, contentUnit);
    HkReadText(gd, 25, connectionCode);
    HkReadText(gd, 26, gd26);
    HkReadInt(gd, 27, gd27);
    HkReadText(gd, 28, gd28);
    HkReadInt(gd, 29, gd29);
    HkReadDouble(gd, 32, massFlow);
    HkReadInt(gd, 33, heatOutput);
    // A length given here replaces the sum from values 6 and 18; an empty one is ignored, so 1200
    // stays 1200.
    HkReadInt(gd, 58, length, false);
    HkReadDouble(gd, 61, hydraulic.fraction);
    HkReadDouble(gd, 62, hydraulic.returnTemp);
    HkReadDouble(gd, 63, hydraulic.supplyTemp);
    hydraulic.fractionFlag = hydraulic.fraction > 0.0 && hydraulic.fraction < 1.0;
    // Turns the stored figure into the radiator's total, so length, section width and unit must
    // have been read before. The result overwrites its own input: a second call without rereading
    // would multiply again.
    waterContent = GetWaterContent();
    // Brings short codes to three characters: "AB" becomes "ABU", an empty or one-character code
    // becomes "ABU", and longer ones stay.
    if (connectionCode.GetLength() == 2)
      connectionCode += L"U";
    else if (connectionCode.GetLength() < 2)
      connectionCode = L"ABU";
  }
  if (const CLeaf* z = node->FindLeaf(L"zetaDp")) {
    HkReadDouble(z, 1, hydraulic.zetaDp1);
    HkReadDouble(z, 2, hydraulic.zetaDp2);
    HkReadInt(z, 3, hydraulic.zetaDp3);
  }
  if (const CLeaf* k = node->FindLeaf(L"Kuehlwerte")) {
    HkReadDouble(k, 1, cooling.k1);
    HkReadDouble(k, 2, cooling.k2);
    HkReadInt(k, 3, cooling.k3);
    HkReadDouble(k, 4, cooling.k4);
    HkReadDouble(k, 5, cooling.k5);
    HkReadInt(k, 6, cooling.k6);
    HkReadDouble(k, 7, cooling.k7);
    HkReadDouble(k, 8, cooling.k8);
    HkReadDouble(k, 9, cooling.k9);
    CString t;
    if (HkValue(k, 10, t)) SetHkText(cooling.k10, t, 4);
  }
  HkReadText(node->FindLeaf(L"AnbSet"), 1, connectionSet);
  if (const CLeaf* v = node->FindLeaf(L"hkVentil")) valve = v->GetRawData();
  if (const CLeaf* v = node->FindLeaf(L"hkRlv")) returnValve = v->GetRawData();
  const CLeaf* room = node->FindLeaf(L"Room");
  HkReadText(room, 1, roomNumber);
  HkReadText(room, 2, roomName);
  HkReadInt(room, 3, roomTemperature);
}

// The unit decides how the figure counts. With "M", length 1500 and 2.0 give 1500 * 2.0 / 1000 =
// 3.0. With "S" the integer division counts whole sections: length 1000 and width 45 make 22,
// times 0.5 is 11. Other units return the figure unchanged.
double CHeizkoerper::GetWaterContent() const {
  if (IsSingleChar(contentUnit, L'M')) return length * waterContent / 1000.0;
  if (IsSingleChar(contentUnit, L'S')) return sectionWidth != 0 ? (length / sectionWidth) * waterContent : 0.0;
  return waterContent;
}

// The record isn't cleared first, and its shortText isn't written, so that keeps what the caller
// had in it. The numbers passed along are character limits without the terminator.
void CHeizkoerper::CopyToRecord(tHkRecord& rec) const {
  SetHkText(rec.roomNumber, roomNumber, 15);
  SetHkText(rec.roomName, roomName, 63);
  SetHkText(rec.apartmentNumber, apartmentNumber, 15);
  SetHkText(rec.apartmentName, apartmentName, 63);
  SetHkText(rec.storeyNumber, storeyNumber, 15);
  SetHkText(rec.storeyName, storeyName, 63);
  SetHkText(rec.buildingNumber, buildingNumber, 15);
  SetHkText(rec.buildingName, buildingName, 63);
  rec.roomTemperature = roomTemperature;
  rec.heatOutput = heatOutput;
  SetHkText(rec.manufacturer, manufacturer, 63);
  SetHkText(rec.model, model, 63);
  SetHkText(rec.type, type, 63);
  rec.height = height;
  rec.depth = depth;
  rec.length = length;
  rec.sections = sectionCount;
  rec.massFlow = massFlow;
  rec.waterContent = waterContent;
  SetHkText(rec.connectionCode, connectionCode, 4);
}

void CFBHVerteiler::ReadFromNode(const CNode* node) {
  if (!node) return;
  const CLeaf* pro = node->FindLeaf(L"ProEl");
  HkReadInt(pro, 1, elementNumber);
  HkReadInt(pro, 2, elementId);
  HkReadText(pro, 4, name);
  HkReadDouble(node->FindLeaf(L"GD2"), 1, gd2);
  if (const CLeaf* exp = node->FindLeaf(L"Exp")) {
    HkReadDouble(exp, 1, valueE1);
    HkReadDouble(exp, 2, valueE2);
    HkReadInt(exp, 3, count);
    HkReadDouble(exp, 4, valueE4);
    HkReadDouble(exp, 8, valueE8);
  }
  // Held as a hundred times the stored number: 0.25 becomes 25.
  valueE2 *= 100.0;
}

// Fills the record whether or not the variable store exists. The result concerns the connection
// system alone: it is 0, with connectionSystem untouched, when there is no store.
int ReadHkRecordFromVariables(tHkRecord& rec, CString& connectionSystem) {
  rec.Clear();
  SetHkText(rec.roomNumber, ToolString(L"HK_RAUMNR"));
  SetHkText(rec.roomName, ToolString(L"HK_RAUMBEZ"));
  rec.roomTemperature = 0;
  rec.heatOutput = ToolInt(L"HK_QHK");
  SetHkText(rec.manufacturer, ToolString(L"HK_HERSTELLER"));
  SetHkText(rec.type, ToolString(L"HK_TYP"));
  SetHkText(rec.model, ToolString(L"HK_MODELL"));
  rec.height = ToolInt(L"HK_BH");
  rec.depth = ToolInt(L"HK_BT");
  rec.length = ToolInt(L"HK_BL");
  rec.sections = 0;
  rec.massFlow = ToolDouble(L"HK_MS");
  rec.waterContent = ToolDouble(L"HK_WASSERINHALT");
  SetHkText(rec.connectionCode, ToolString(L"HK_ANSCHLUSS"));
  // Zero or a negative output is replaced by 1000, so a record from here has a positive heat
  // output.
  if (rec.heatOutput <= 0) rec.heatOutput = 1000;
  VEXAROVARS* vars = KdUiVars();
  return vars ? vars->get(L"ACT_ANBINDESYSTEM", connectionSystem, VST_ANY) : 0;
}
