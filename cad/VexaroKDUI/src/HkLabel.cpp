// Radiator labels: a label block's attributes, each tag one piece of the
// radiator's data, filled from the radiator it belongs to.
#include <climits>
#include <cmath>
#include <map>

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

double HkRoundTenth(double v) {
  // Half up, with room for the binary form of decimal halves (0.15 ...).
  return (v < 0 ? -1.0 : 1.0) * std::floor(std::fabs(v) * 10.0 + 0.5 + 1e-9) / 10.0;
}

bool hklabel::IsBetween(double low, double high, double value, double tolerance) {
  return (value > low || std::fabs(value - low) <= tolerance) && (high > value || std::fabs(high - value) <= tolerance);
}

void SetAttributeTextById(const AcDbObjectId& attribute, const CString& text) {
  AcDbAttribute* a = nullptr;
  if (acdbOpenObject(a, attribute, AcDb::kForWrite) != Acad::eOk || !a) return;
  a->setTextString(text.GetString());
  a->close();
}

std::vector<std::pair<CString, CString>> HkLabelTexts(const tHkRecord& r, const CString& catalogueText,
                                                      int withManufacturer) {
  const CString mm = kdui::Tr(L"mm");
  const CString roomNumber = GetHkText(r.roomNumber), roomName = GetHkText(r.roomName);
  const CString manufacturer = GetHkText(r.manufacturer), type = GetHkText(r.type), model = GetHkText(r.model);
  std::vector<std::pair<CString, CString>> t;
  t.reserve(40);
  auto add = [&t](const wchar_t* tag, const CString& text) { t.emplace_back(tag, text); };
  add(L"RNR", roomNumber);
  add(L"RNAME", roomName);
  add(L"WNR", GetHkText(r.apartmentNumber));
  add(L"WNAME", GetHkText(r.apartmentName));
  add(L"GNR", GetHkText(r.storeyNumber));
  add(L"GNAME", GetHkText(r.storeyName));
  add(L"BNR", GetHkText(r.buildingNumber));
  add(L"BNAME", GetHkText(r.buildingName));
  add(L"TI", LabelInt(r.roomTemperature));
  add(L"TI+", LabelIntUnit(r.roomTemperature, L"°C"));
  add(L"QHK", LabelInt(r.heatOutput));
  add(L"QHK+", LabelIntUnit(r.heatOutput, kdui::Tr(L"@Watt@W")));
  add(L"HER", manufacturer);
  add(L"TYP", type);
  add(L"MOD", model);
  add(L"BH", LabelInt(r.height));
  add(L"BL", LabelInt(r.length));
  add(L"BT", LabelInt(r.depth));
  add(L"BH+", LabelIntUnit(r.height, mm));
  add(L"BL+", LabelIntUnit(r.length, mm));
  add(L"BT+", LabelIntUnit(r.depth, mm));
  add(L"MS", LabelTenth(r.massFlow));
  add(L"MS+", LabelTenthUnit(r.massFlow, kdui::Tr(L"kg/h")));
  add(L"WI", LabelTenth(r.waterContent));
  add(L"WI+", LabelTenthUnit(r.waterContent, kdui::Tr(L"@Liter@l")));
  add(L"GL", LabelInt(r.sections));
  add(L"BDH", type + L" " + model);
  add(L"BDHTEXT", model + L", " + type);
  add(L"ABMESSUNGEN", LabelDimensions(r));
  add(L"ABMESSUNGEN+", LabelDimensions(r) + L" " + mm);
  CString typmod;
  if (r.sections == 0)
    typmod.Format(L"%s-%d/%d", type.GetString(), r.height, r.length);
  else
    typmod.Format(L"%d/%d/%d", r.sections, r.height, r.depth);
  add(L"TYPMOD", typmod);
  add(L"HERSTELLER_1", !roomNumber.IsEmpty() && !roomName.IsEmpty() ? roomNumber + L"/" + roomName
                       : !roomNumber.IsEmpty()                      ? roomNumber
                                                                    : roomName);
  add(L"HERSTELLER_2", withManufacturer != 0 ? manufacturer + L" " + model + L" " + type : model + L" " + type + L" ");
  add(L"HERSTELLER_3", LabelDimensions(r));
  if (!catalogueText.IsEmpty()) {
    const CString part1 = substr(catalogueText, 1, L'#');
    const CString part3 = substr(part1, 3, L'.');
    const CString part5 = substr(catalogueText, 5, L'#');
    if (part3 != L"Benutzerdefiniert" && part5 != L"Benutzerdefiniert") {
      add(L"HERSTELLER_4", kdui::Tr(L"Anbindeset:"));
      add(L"HERSTELLER_5", part3);
      add(L"HERSTELLER_6", part5);
    }
  }
  return t;
}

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
    tags[CString(a->tag().c_str())] = id;
    a->close();
  }
  const AcGeScale3d scale = ref->scaleFactors();
  ref->close();
  VEXAROVARS* vars = KdUiVars();
  const int withManufacturer = vars ? vars->getInt(L"HK_TEXTMITHERSTELLER", VST_ANY, INT_MAX) : INT_MAX;
  for (const auto& [tag, text] : HkLabelTexts(block.record, block.catalogueText, withManufacturer)) {
    const auto found = tags.find(tag);
    if (found != tags.end()) SetAttributeTextById(found->second, text);
  }
  // A label stretched in y: left-aligned texts grow into the free width.
  if (scale.sy > scale.sx && scale.sy > 50) {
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
        const double available = le.maxPoint().x - ae.minPoint().x - 5 * block.drawingUnit;
        const double width = ae.maxPoint().x - ae.minPoint().x;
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
