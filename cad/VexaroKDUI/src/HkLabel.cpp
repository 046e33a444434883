// Radiator labels: a label block's attributes, each tag one piece of the
// radiator's data, filled from the radiator it belongs to.
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "KdUiLibrary.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/HkLabel.h"
#include "VexaroKDUI/HkRadiator.h"
#include "arx/dbents.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/SubStr.h"

namespace {

// "%.1f" of the value rounded half up to a tenth (12.25 gives 12.3).
CString LabelTenth(double v) {
  // Rounding comes before the format because "%.1f" rounds the binary value itself, and an exact
  // half such as 12.25 may then print as 12.2.
  CString s;
  s.Format(L"%.1f", HkRoundTenth(v));
  return s;
}

CString LabelInt(int v) {
  CString s;
  s.Format(L"%d", v);
  return s;
}

CString LabelIntUnit(int v, const CString& unit) {
  CString s;
  s.Format(L"%d %s", v, unit.GetString());
  return s;
}

CString LabelTenthUnit(double v, const CString& unit) {
  CString s;
  s.Format(L"%s %s", LabelTenth(v).GetString(), unit.GetString());
  return s;
}

CString LabelDimensions(const tHkRecord& r) {
  CString s;
  s.Format(L"%d/%d/%d", r.height, r.length, r.depth);
  return s;
}

}  // namespace

// The sign is taken off before the floor and put back after it, so negative halves move away from
// zero: -0.25 becomes 2.5, then 3.0, and returns -0.3. The 1e-9 also lifts values that miss a half
// by less than about 1e-10.
double HkRoundTenth(double v) {
  // Half up, with room for the binary form of decimal halves (0.15 ...).
  return (v < 0 ? -1.0 : 1.0) * std::floor(std::fabs(v) * 10.0 + 0.5 + 1e-9) / 10.0;
}

// Both bounds count as inside, each widened by the tolerance. With 0.5, 1.0 and 1e-10, a value of
// exactly 1.0 fails "high > value" but passes on the zero difference.
bool hklabel::IsBetween(double low, double high, double value, double tolerance) {
  return (value > low || std::fabs(value - low) <= tolerance) && (high > value || std::fabs(high - value) <= tolerance);
}

// An attribute that can't be opened is passed over and the caller isn't told. The close matters
// because UpdateHkLabel opens the same attributes for write again in its stretch step.
void SetAttributeTextById(const AcDbObjectId& attribute, const CString& text) {
  AcDbAttribute* a = nullptr;
  if (acdbOpenObject(a, attribute, AcDb::kForWrite) != Acad::eOk || !a) return;
  a->setTextString(text.GetString());
  a->close();
}

// Works only on the record and the catalogue text and touches no drawing object. The pairs come
// back in the order of the add calls. An empty wanted function means that no tag is filtered out.
std::vector<std::pair<CString, CString>> HkLabelTexts(const tHkRecord& r, const CString& catalogueText,
                                                      int withManufacturer,
                                                      const std::function<bool(const wchar_t*)>& wanted) {
  const CString mm = kdui::Tr(L"mm");
  // These texts are fetched once up front because several tags share them; the others are fetched
  // inside their own tag.
  const CString roomNumber = GetHkText(r.roomNumber), roomName = GetHkText(r.roomName);
  const CString manufacturer = GetHkText(r.manufacturer), type = GetHkText(r.type), model = GetHkText(r.model);
  std::vector<std::pair<CString, CString>> t;
  // Room for the 37 tags below, so the vector doesn't grow while it is filled.
  t.reserve(40);
  // A tag's text is made only when it is wanted.
  auto add = [&](const wchar_t* tag, auto make) {
    if (!wanted || wanted(tag)) t.emplace_back(tag, make());
  };
  add(L"RNR", [&] { return CString(roomNumber); });
  add(L"RNAME", [&] { return CString(roomName); });
  add(L"WNR", [&] { return CString(GetHkText(r.apartmentNumber)); });
  add(L"WNAME", [&] { return CString(GetHkText(r.apartmentName)); });
  add(L"GNR", [&] { return CString(GetHkText(r.storeyNumber)); });
  add(L"GNAME", [&] { return CString(GetHkText(r.storeyName)); });
  add(L"BNR", [&] { return CString(GetHkText(r.buildingNumber)); });
  add(L"BNAME", [&] { return CString(GetHkText(r.buildingName)); });
  add(L"TI", [&] { return CString(LabelInt(r.roomTemperature)); });
  add(L"TI+", [&] { return CString(LabelIntUnit(r.roomTemperature, L"°C")); });
  add(L"QHK", [&] { return CString(LabelInt(r.heatOutput)); });
  add(L"QHK+", [&] { return CString(LabelIntUnit(r.heatOutput, kdui::Tr(L"@Watt@W"))); });
  add(L"HER", [&] { return CString(manufacturer); });
  add(L"TYP", [&] { return CString(type); });
  add(L"MOD", [&] { return CString(model); });
  add(L"BH", [&] { return CString(LabelInt(r.height)); });
  add(L"BL", [&] { return CString(LabelInt(r.length)); });
  add(L"BT", [&] { return CString(LabelInt(r.depth)); });
  add(L"BH+", [&] { return CString(LabelIntUnit(r.height, mm)); });
  add(L"BL+", [&] { return CString(LabelIntUnit(r.length, mm)); });
  add(L"BT+", [&] { return CString(LabelIntUnit(r.depth, mm)); });
  add(L"MS", [&] { return CString(LabelTenth(r.massFlow)); });
  add(L"MS+", [&] { return CString(LabelTenthUnit(r.massFlow, kdui::Tr(L"kg/h"))); });
  add(L"WI", [&] { return CString(LabelTenth(r.waterContent)); });
  add(L"WI+", [&] { return CString(LabelTenthUnit(r.waterContent, kdui::Tr(L"@Liter@l"))); });
  add(L"GL", [&] { return CString(LabelInt(r.sections)); });
  add(L"BDH", [&] { return CString(type + L" " + model); });
  add(L"BDHTEXT", [&] { return CString(model + L", " + type); });
  add(L"ABMESSUNGEN", [&] { return CString(LabelDimensions(r)); });
  add(L"ABMESSUNGEN+", [&] { return CString(LabelDimensions(r) + L" " + mm); });
  // The section count chooses the form. With type 22, height 600 and length 1000, zero sections
  // give "22-600/1000"; 10 sections with height 600 and depth 110 give "10/600/110", without the
  // type.
  add(L"TYPMOD", [&] {
    CString typmod;
    if (r.sections == 0)
      typmod.Format(L"%s-%d/%d", type.GetString(), r.height, r.length);
    else
      typmod.Format(L"%d/%d/%d", r.sections, r.height, r.depth);
    return typmod;
  });
  // The slash appears only between two filled texts: "12" and "Bad" give "12/Bad", and one alone
  // stands without it. If both are empty the result is empty.
  add(L"HERSTELLER_1", [&] {
    return !roomNumber.IsEmpty() && !roomName.IsEmpty() ? roomNumber + L"/" + roomName
           : !roomNumber.IsEmpty()                      ? roomNumber
                                                        : roomName;
  });
  // Any nonzero value puts the manufacturer in front, including the INT_MAX that UpdateHkLabel
  // passes when there are no variables.
  add(L"HERSTELLER_2", [&] {
    return CString(withManufacturer != 0 ? manufacturer + L" " + model + L" " + type : model + L" " + type + L" ");
  });
  add(L"HERSTELLER_3", [&] { return CString(LabelDimensions(r)); });
  if (!catalogueText.IsEmpty()) {
    // The catalogue text is cut at '#', and its first piece is cut again at '.'. Tags 5 and 6 take
    // their texts from these two levels.
    const CString part1 = substr(catalogueText, 1, L'#');
    const CString part3 = substr(part1, 3, L'.');
    const CString part5 = substr(catalogueText, 5, L'#');
    // One "Benutzerdefiniert" in either piece drops all three tags. They are then missing from the
    // result, not empty, so UpdateHkLabel doesn't write to those attributes. The word is compared
    // as stored data and isn't translated.
    if (part3 != L"Benutzerdefiniert" && part5 != L"Benutzerdefiniert") {
      add(L"HERSTELLER_4", [&] { return CString(kdui::Tr(L"Anbindeset:")); });
      add(L"HERSTELLER_5", [&] { return CString(part3); });
      add(L"HERSTELLER_6", [&] { return CString(part5); });
    }
  }
  return t;
}

// False means that nothing was written: an id was missing, or the radiator or the label couldn't
// be read. True doesn't promise that each attribute could be opened.
bool UpdateHkLabel(const AcDbObjectId* radiator, const AcDbObjectId* label) {
  if (!label || label->isNull() || !radiator) return false;
  CHkBlock block;
  if (!block.LoadFromBlockReference(*radiator, true)) return false;
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, *label, AcDb::kForRead) != Acad::eOk || !ref) return false;
  std::map<CString, AcDbObjectId> tags;
  for (const AcDbObjectId& id : ref->attributeIds()) {
    AcDbAttribute* a = nullptr;
    if (acdbOpenObject(a, id, AcDb::kForRead) != Acad::eOk || !a) continue;
    // If two attributes share a tag, the later one replaces the earlier and is the only one
    // filled.
    tags[CString(a->tag().c_str())] = id;
    a->close();
  }
  // The scale is copied while the reference is open, as it is needed after the close. The
  // reference must be closed before the label is opened for write at the end.
  const AcGeScale3d scale = ref->scaleFactors();
  ref->close();
  VEXAROVARS* vars = KdUiVars();
  const int withManufacturer = vars ? vars->getInt(L"HK_TEXTMITHERSTELLER", VST_ANY, INT_MAX) : INT_MAX;
  // Asked for every tag the table knows (some thirty), of the few the label holds.
  std::vector<std::wstring_view> names;
  names.reserve(tags.size());
  // The views point into the keys of tags, so tags must stay unchanged for as long as held is
  // used.
  for (const auto& [tag, id] : tags) names.emplace_back(tag.GetString(), static_cast<size_t>(tag.GetLength()));
  const auto held = [&names](const wchar_t* tag) {
    return std::find(names.begin(), names.end(), std::wstring_view(tag)) != names.end();
  };
  // The find needs no check against end(), because held lets through only tags that are in the
  // map. Passing another filter here would break that.
  for (const auto& [tag, text] : HkLabelTexts(block.record, block.catalogueText, withManufacturer, held))
    SetAttributeTextById(tags.find(tag)->second, text);
  // A label stretched in y: left-aligned texts grow into the free width.
  if (scale.sy > scale.sx && scale.sy > 50) {
    // Stays empty if the label can't be opened, and the isEmpty test below then leaves the text
    // heights as they are.
    AcDbExtents le;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, *label, AcDb::kForRead) == Acad::eOk && e) {
      e->getGeomExtents(le);
      e->close();
    }
    for (const auto& [tag, id] : tags) {
      AcDbAttribute* a = nullptr;
      if (acdbOpenObject(a, id, AcDb::kForWrite) != Acad::eOk || !a) continue;
      AcDbExtents ae;
      if (!a->textString().empty() && a->horizontalMode() == AcDb::kTextLeft &&
          hklabel::IsBetween(0.5, 1.0, a->widthFactor(), 1e-10) && a->getGeomExtents(ae) == Acad::eOk &&
          !le.isEmpty()) {
        // The free width runs from the text's left edge to the label's right edge, less five
        // drawing units. With edges at 100 and 500 and a unit of 1 that is 395; a text 200 wide
        // gets a ratio of 1.975, so height 100 becomes 197.5, or scale.sy if that is smaller.
        const double available = le.maxPoint().x - ae.minPoint().x - 5 * block.drawingUnit;
        const double width = ae.maxPoint().x - ae.minPoint().x;
        // A text without width gets ratio 0, which the test below treats as no growth. Ratios up
        // to 1 never shrink a text.
        const double ratio = width > 0 ? available / width : 0.0;
        if (ratio > 1) a->setHeight(std::min(a->height() * ratio, scale.sy));
      }
      a->close();
    }
  }
  // Opened for write: the host redraws the attributes.
  AcDbEntity* w = nullptr;
  if (acdbOpenObject(w, *label, AcDb::kForWrite) == Acad::eOk && w) w->close();
  return true;
}
