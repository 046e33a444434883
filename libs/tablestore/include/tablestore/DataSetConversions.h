// Descriptors of the ventilation data-set types, current and deprecated, and
// the conversion of older sets to the current versions.
#pragma once

#include <vector>

#include "tablestore/DataSet.h"

namespace DS {
namespace Vent {
// Has the same four axes in the same order as Deprec::Vent::Druckverlust_V2. The id now carries
// the version, so there is no version member.
struct TS_API Druckverlust_V3 {
  CString id = L"Vent.Druckverlust_V3";
  enUnit unit = 0;
  CString name1 = L"Umgebungsdruck";
  CString name2 = L"Klappenstellung";
  CString name3 = L"Volumenstrom";
  CString name4 = L"Temperatur";
  // Built from the members on each call, in the order name1 to name4. The caller gets its own
  // copy, and a name changed on this instance shows up in it.
  std::vector<CString> names() const { return {name1, name2, name3, name4}; }
};
// The pressure axis is called Luftdruck here and comes third, while Druckverlust_V3 calls its own
// Umgebungsdruck and puts it first. Axes are looked up by text, so the two names cannot stand in
// for each other.
struct TS_API SchallleistungspegelA_V3 {
  CString id = L"Vent.SchallleistungspegelA_V3";
  enUnit unit = 25002;
  CString name1 = L"Klappenstellung";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Luftdruck";
  CString name4 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3, name4}; }
};
// Frequenz comes last. In a set built in this order the last axis has stride 1, so the values of
// one spectrum lie side by side.
struct TS_API Schallleistungspegel_V3 {
  CString id = L"Vent.Schallleistungspegel_V3";
  enUnit unit = 25001;
  CString name1 = L"Klappenstellung";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Luftdruck";
  CString name4 = L"Temperatur";
  CString name5 = L"Frequenz";
  std::vector<CString> names() const { return {name1, name2, name3, name4, name5}; }
};
// Differs from the deprecated descriptor in id and unit (0 there, 25001 here); the single axis is
// the same.
struct TS_API Einfuegungsdaempfung_V2 {
  CString id = L"Vent.Einfuegungsdaempfung_V2";
  enUnit unit = 25001;
  CString name1 = L"Frequenz";
  std::vector<CString> names() const { return {name1}; }
};
namespace Blatt35 {
// Shares unit and axes with Druckverlust_Max_CDP_V2, so only the id tells the two apart.
struct TS_API Druckverlust_Min_CDP_V2 {
  CString id = L"Vent.Blatt35.Druckverlust_Min_CDP_V2";
  enUnit unit = 19001;
  CString name1 = L"Volumenstrom";
  CString name2 = L"Gasdichte";
  CString name3 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3}; }
};
struct TS_API Druckverlust_Max_CDP_V2 {
  CString id = L"Vent.Blatt35.Druckverlust_Max_CDP_V2";
  enUnit unit = 19001;
  CString name1 = L"Volumenstrom";
  CString name2 = L"Gasdichte";
  CString name3 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3}; }
};
// Druckverlust is an axis here, placed before the three axes that the Min and Max sets use.
struct TS_API Einstellung_CEinstellung_V2 {
  CString id = L"Vent.Blatt35.Einstellung_CEinstellung_V2";
  enUnit unit = 1000001;
  CString name1 = L"Druckverlust";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Gasdichte";
  CString name4 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3, name4}; }
};
// Equal to Einstellung_CEinstellung_V2 in unit and axes; a mix-up of the two would show in the id
// alone.
struct TS_API Einstellungseinheit_CEinstellung_V2 {
  CString id = L"Vent.Blatt35.Einstellungseinheit_CEinstellung_V2";
  enUnit unit = 1000001;
  CString name1 = L"Druckverlust";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Gasdichte";
  CString name4 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3, name4}; }
};
// Takes the same four axes as the two types before it but has a unit of its own.
struct TS_API Einstellung_Oeffnungsverhaeltnis_CEinstellung_V2 {
  CString id = L"Vent.Blatt35.Einstellung_Oeffnungsverhaeltnis_CEinstellung_V2";
  enUnit unit = 1000003;
  CString name1 = L"Druckverlust";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Gasdichte";
  CString name4 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3, name4}; }
};
struct TS_API SchallleistungspegelA_CLWA_V2 {
  CString id = L"Vent.Blatt35.SchallleistungspegelA_CLWA_V2";
  enUnit unit = 25002;
  CString name1 = L"Druckverlust";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Gasdichte";
  CString name4 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3, name4}; }
};
// The four axes of SchallleistungspegelA_CLWA_V2 with Frequenz added behind them, so the first
// four positions agree.
struct TS_API SchallleistungspegelOktav_CLWF_V2 {
  CString id = L"Vent.Blatt35.SchallleistungspegelOktav_CLWF_V2";
  enUnit unit = 25001;
  CString name1 = L"Druckverlust";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Gasdichte";
  CString name4 = L"Temperatur";
  CString name5 = L"Frequenz";
  std::vector<CString> names() const { return {name1, name2, name3, name4, name5}; }
};
// Has no Frequenz axis although it concerns a spectrum: there is one value per operating point.
struct TS_API GrenzkurveSchallleistungsspektrum_CLWNC_V2 {
  CString id = L"Vent.Blatt35.GrenzkurveSchallleistungsspektrum_CLWNC_V2";
  enUnit unit = 1000003;
  CString name1 = L"Druckverlust";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Gasdichte";
  CString name4 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3, name4}; }
};
}  // namespace Blatt35
}  // namespace Vent

namespace Deprec {
namespace Vent {
// Shares its id with Druckverlust_V2. Id and version have to be looked at together to know which
// axes a set has.
struct TS_API Druckverlust {
  CString id = L"Druckverlust";
  enUnit unit = 0;
  CString version = L"1.0";
  CString name1 = L"Umgebungsdruck";
  CString name2 = L"Klappenstellung";
  CString name3 = L"Volumenstrom";
  std::vector<CString> names() const { return {name1, name2, name3}; }
};
// Adds Temperatur behind the three axes of version 1.0, whose positions stay as they were.
struct TS_API Druckverlust_V2 {
  CString id = L"Druckverlust";
  enUnit unit = 0;
  CString version = L"2.0";
  CString name1 = L"Umgebungsdruck";
  CString name2 = L"Klappenstellung";
  CString name3 = L"Volumenstrom";
  CString name4 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3, name4}; }
};
// The id is a text with spaces and brackets, unlike the struct name. It identifies older sets, so
// tidying it up would keep them from being recognised.
struct TS_API SchallleistungspegelA {
  CString id = L"Schallleistungspegel(A - bewertet)";
  enUnit unit = 19001;
  CString version = L"1.0";
  CString name1 = L"Klappenstellung";
  CString name2 = L"Volumenstrom";
  std::vector<CString> names() const { return {name1, name2}; }
};
// Same id as version 1.0, with Luftdruck and Temperatur added behind the two old axes.
struct TS_API SchallleistungspegelA_V2 {
  CString id = L"Schallleistungspegel(A - bewertet)";
  enUnit unit = 0;
  CString version = L"2.0";
  CString name1 = L"Klappenstellung";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Luftdruck";
  CString name4 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3, name4}; }
};
// Frequenz is the third axis here but the fifth from version 2.0 on, so address it by name and not
// by position.
struct TS_API Schallleistungspegel {
  CString id = L"Schallleistungspegel";
  enUnit unit = 0;
  CString version = L"1.0";
  CString name1 = L"Klappenstellung";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Frequenz";
  std::vector<CString> names() const { return {name1, name2, name3}; }
};
// Luftdruck and Temperatur go in before Frequenz, not behind it as a plain appending would do.
struct TS_API Schallleistungspegel_V2 {
  CString id = L"Schallleistungspegel";
  enUnit unit = 0;
  CString version = L"2.0";
  CString name1 = L"Klappenstellung";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Luftdruck";
  CString name4 = L"Temperatur";
  CString name5 = L"Frequenz";
  std::vector<CString> names() const { return {name1, name2, name3, name4, name5}; }
};
// The only type outside Blatt35 with a single deprecated version, hence one step to the current
// one.
struct TS_API Einfuegungsdaempfung {
  CString id = L"Einfuegungsdaempfung";
  enUnit unit = 0;
  CString version = L"1.0";
  CString name1 = L"Frequenz";
  std::vector<CString> names() const { return {name1}; }
};
namespace Blatt35 {
// Unit and axes equal those of Druckverlust_Min_CDP_V2; what changes is the id, and the version
// moves from its own member into it.
struct TS_API Druckverlust_Min_CDP {
  CString id = L"Druckverlust Min Vdi Blatt35 CDP";
  enUnit unit = 19001;
  CString version = L"1.0";
  CString name1 = L"Volumenstrom";
  CString name2 = L"Gasdichte";
  CString name3 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3}; }
};
struct TS_API Druckverlust_Max_CDP {
  CString id = L"Druckverlust Max Vdi Blatt35 CDP";
  enUnit unit = 19001;
  CString version = L"1.0";
  CString name1 = L"Volumenstrom";
  CString name2 = L"Gasdichte";
  CString name3 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3}; }
};
struct TS_API Einstellung_CEinstellung {
  CString id = L"Einstellung Vdi Blatt35 CEinstellung";
  enUnit unit = 1000001;
  CString version = L"1.0";
  CString name1 = L"Druckverlust";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Gasdichte";
  CString name4 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3, name4}; }
};
// Again only the id separates this type from Einstellung_CEinstellung: unit, version and axes are
// the same.
struct TS_API Einstellungseinheit_CEinstellung {
  CString id = L"Einstellungseinheit Vdi Blatt35 CEinstellung";
  enUnit unit = 1000001;
  CString version = L"1.0";
  CString name1 = L"Druckverlust";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Gasdichte";
  CString name4 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3, name4}; }
};
// The id holds real umlauts where the struct name writes Oe and ae. The file must stay in the
// encoding the compiler reads, or the text no longer matches.
struct TS_API Einstellung_Oeffnungsverhaeltnis_CEinstellung {
  CString id = L"Einstellung Öffnungsverhältnis Vdi Blatt35 CEinstellung";
  enUnit unit = 1000003;
  CString version = L"1.0";
  CString name1 = L"Druckverlust";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Gasdichte";
  CString name4 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3, name4}; }
};
struct TS_API SchallleistungspegelA_CLWA {
  CString id = L"Schallleistungspegel(A - bewertet) Vdi Blatt35 CLWA";
  enUnit unit = 25002;
  CString version = L"1.0";
  CString name1 = L"Druckverlust";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Gasdichte";
  CString name4 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3, name4}; }
};
// The id ends in the same words as that of SchallleistungspegelA_CLWA, so a comparison has to
// cover the whole text.
struct TS_API SchallleistungspegelOktav_CLWF {
  CString id = L"Oktav-Schallleistungspegel Vdi Blatt35 CLWA";
  enUnit unit = 25001;
  CString version = L"1.0";
  CString name1 = L"Druckverlust";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Gasdichte";
  CString name4 = L"Temperatur";
  CString name5 = L"Frequenz";
  std::vector<CString> names() const { return {name1, name2, name3, name4, name5}; }
};
struct TS_API GrenzkurveSchallleistungsspektrum_CLWNC {
  CString id = L"Eingehaltene Grenzkurve des Schallleistungsspektrums Vdi Blatt35 CLWA";
  enUnit unit = 1000003;
  CString version = L"1.0";
  CString name1 = L"Druckverlust";
  CString name2 = L"Volumenstrom";
  CString name3 = L"Gasdichte";
  CString name4 = L"Temperatur";
  std::vector<CString> names() const { return {name1, name2, name3, name4}; }
};
}  // namespace Blatt35
}  // namespace Vent
}  // namespace Deprec
}  // namespace DS

// Brings a set of an older ventilation type to the current version in place.
class TS_API CDataSetConversions {
 public:
  // The caller keeps its pointer and the ownership, since the set itself is changed. Fetch Merkmal
  // pointers and cell addresses anew afterwards, because the axes may be different ones.
  static void convertDataSet(CDataSet* set);

 private:
  // A characteristic that the older version lacks, with the unit and the value to give it.
  struct Added {
    CString name;
    enUnit unit;
    // One number, thus one support point. Such an axis leaves the cell count alone: 2 x 3 x 8
    // cells times 1 are still 48.
    double value;
  };
  // One step: the same set when it does not apply, a new set when it
  // converted, null when it failed.
  static CDataSet* convertStep(CDataSet* set, const CString& oldId, const CString& newId, const CString& oldVersion,
                               const CString& newVersion, const std::vector<CString>& carried,
                               const std::vector<Added>& added);
  // By the descriptors, version 1.0 lacks Temperatur.
  static CDataSet* convertVentDruckverlust_V1_V2(CDataSet* set);
  // By the descriptors, version 1.0 lacks both Luftdruck and Temperatur, and Frequenz changes its
  // position.
  static CDataSet* convertVentSchallleistungspegel_V1_V2(CDataSet* set);
  static CDataSet* convertVentSchallleistungspegelA_V1_V2(CDataSet* set);
  static CDataSet* convertVentEinfuegungsdaempfung_V1_V2(CDataSet* set);
  // Second step of the chain: a version 1.0 set must have gone through V1_V2 first, as this one
  // starts from version 2.0. The axis names are the same on both sides.
  static CDataSet* convertVentDruckverlust_V2_V3(CDataSet* set);
  static CDataSet* convertVentSchallleistungspegel_V2_V3(CDataSet* set);
  static CDataSet* convertVentSchallleistungspegelA_V2_V3(CDataSet* set);
  // From here on one step leads to the current version. For each Blatt35 type the old and the new
  // descriptor agree in unit and axes, so no characteristic has to be added.
  static CDataSet* convertVentBlatt35Druckverlust_Min_CDP_V1_V2(CDataSet* set);
  static CDataSet* convertVentBlatt35Druckverlust_Max_CDP_V1_V2(CDataSet* set);
  static CDataSet* convertVentBlatt35Einstellung_CEinstellung_V1_V2(CDataSet* set);
  static CDataSet* convertVentBlatt35Einstellungseinheit_CEinstellung_V1_V2(CDataSet* set);
  static CDataSet* convertVentBlatt35Einstellung_Oeffnungsverhaeltnis_CEinstellung_V1_V2(CDataSet* set);
  static CDataSet* convertVentBlatt35SchallleistungspegelA_CLWA_V1_V2(CDataSet* set);
  static CDataSet* convertVentBlatt35SchallleistungspegelOktav_CLWF_V1_V2(CDataSet* set);
  static CDataSet* convertVentBlatt35GrenzkurveSchallleistungsspektrum_CLWNC_V1_V2(CDataSet* set);
};
