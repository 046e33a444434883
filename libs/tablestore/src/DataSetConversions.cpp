// The fifteen conversion steps of the ventilation types and their chain.
#include "tablestore/DataSetConversions.h"

#include <memory>

#include "Internal.h"

using ts::kAirPressure;
using ts::kRoomTemperature;

// Lifts data sets of older ventilation types to their newer ids and versions, one small function
// per step. Each step hands its ids, versions, dimension names and added dimensions to
// convertStep, which rebuilds the set cell by cell. A step that does not apply returns the very
// pointer it was given, null reports failure, and any other pointer is a new set owned by the
// caller. convertDataSet runs the steps as a chain, feeding each result into the next, and finally
// writes the outcome back into the caller's object.
CDataSet* CDataSetConversions::convertVentDruckverlust_V1_V2(CDataSet* set) {
  const DS::Deprec::Vent::Druckverlust old;
  return convertStep(set, old.id, old.id, L"1.0", L"2.0", old.names(), {{L"Temperatur", 5002, kRoomTemperature}});
}

CDataSet* CDataSetConversions::convertVentSchallleistungspegel_V1_V2(CDataSet* set) {
  const DS::Deprec::Vent::Schallleistungspegel old;
  // The id stays the same in this step, so only the version tells the two layouts apart. Each
  // added dimension has a single value, so the number of cells does not grow.
  return convertStep(set, old.id, old.id, L"1.0", L"2.0", old.names(),
                     {{L"Temperatur", 5002, kRoomTemperature}, {L"Luftdruck", 19001, kAirPressure}});
}

CDataSet* CDataSetConversions::convertVentSchallleistungspegelA_V1_V2(CDataSet* set) {
  const DS::Deprec::Vent::SchallleistungspegelA old;
  return convertStep(set, old.id, old.id, L"1.0", L"2.0", old.names(),
                     {{L"Temperatur", 5002, kRoomTemperature}, {L"Luftdruck", 19001, kAirPressure}});
}

CDataSet* CDataSetConversions::convertVentEinfuegungsdaempfung_V1_V2(CDataSet* set) {
  const DS::Deprec::Vent::Einfuegungsdaempfung old;
  // The target has an id of its own here, so the new version is left empty and nothing is added;
  // the step only renames the type and copies the cells.
  return convertStep(set, old.id, DS::Vent::Einfuegungsdaempfung_V2().id, L"1.0", L"", old.names(), {});
}

CDataSet* CDataSetConversions::convertVentDruckverlust_V2_V3(CDataSet* set) {
  const DS::Deprec::Vent::Druckverlust_V2 old;
  return convertStep(set, old.id, DS::Vent::Druckverlust_V3().id, L"2.0", L"", old.names(), {});
}

CDataSet* CDataSetConversions::convertVentSchallleistungspegel_V2_V3(CDataSet* set) {
  const DS::Deprec::Vent::Schallleistungspegel_V2 old;
  return convertStep(set, old.id, DS::Vent::Schallleistungspegel_V3().id, L"2.0", L"", old.names(), {});
}

CDataSet* CDataSetConversions::convertVentSchallleistungspegelA_V2_V3(CDataSet* set) {
  const DS::Deprec::Vent::SchallleistungspegelA_V2 old;
  return convertStep(set, old.id, DS::Vent::SchallleistungspegelA_V3().id, L"2.0", L"", old.names(), {});
}

CDataSet* CDataSetConversions::convertVentBlatt35Druckverlust_Min_CDP_V1_V2(CDataSet* set) {
  const DS::Deprec::Vent::Blatt35::Druckverlust_Min_CDP old;
  return convertStep(set, old.id, DS::Vent::Blatt35::Druckverlust_Min_CDP_V2().id, L"1.0", L"", old.names(), {});
}

CDataSet* CDataSetConversions::convertVentBlatt35Druckverlust_Max_CDP_V1_V2(CDataSet* set) {
  const DS::Deprec::Vent::Blatt35::Druckverlust_Max_CDP old;
  return convertStep(set, old.id, DS::Vent::Blatt35::Druckverlust_Max_CDP_V2().id, L"1.0", L"", old.names(), {});
}

CDataSet* CDataSetConversions::convertVentBlatt35Einstellung_CEinstellung_V1_V2(CDataSet* set) {
  const DS::Deprec::Vent::Blatt35::Einstellung_CEinstellung old;
  return convertStep(set, old.id, DS::Vent::Blatt35::Einstellung_CEinstellung_V2().id, L"1.0", L"", old.names(), {});
}

CDataSet* CDataSetConversions::convertVentBlatt35Einstellungseinheit_CEinstellung_V1_V2(CDataSet* set) {
  const DS::Deprec::Vent::Blatt35::Einstellungseinheit_CEinstellung old;
  return convertStep(set, old.id, DS::Vent::Blatt35::Einstellungseinheit_CEinstellung_V2().id, L"1.0", L"", old.names(),
                     {});
}

CDataSet* CDataSetConversions::convertVentBlatt35Einstellung_Oeffnungsverhaeltnis_CEinstellung_V1_V2(CDataSet* set) {
  const DS::Deprec::Vent::Blatt35::Einstellung_Oeffnungsverhaeltnis_CEinstellung old;
  return convertStep(set, old.id, DS::Vent::Blatt35::Einstellung_Oeffnungsverhaeltnis_CEinstellung_V2().id, L"1.0", L"",
                     old.names(), {});
}

CDataSet* CDataSetConversions::convertVentBlatt35SchallleistungspegelA_CLWA_V1_V2(CDataSet* set) {
  const DS::Deprec::Vent::Blatt35::SchallleistungspegelA_CLWA old;
  return convertStep(set, old.id, DS::Vent::Blatt35::SchallleistungspegelA_CLWA_V2().id, L"1.0", L"", old.names(), {});
}

CDataSet* CDataSetConversions::convertVentBlatt35SchallleistungspegelOktav_CLWF_V1_V2(CDataSet* set) {
  const DS::Deprec::Vent::Blatt35::SchallleistungspegelOktav_CLWF old;
  return convertStep(set, old.id, DS::Vent::Blatt35::SchallleistungspegelOktav_CLWF_V2().id, L"1.0", L"", old.names(),
                     {});
}

CDataSet* CDataSetConversions::convertVentBlatt35GrenzkurveSchallleistungsspektrum_CLWNC_V1_V2(CDataSet* set) {
  const DS::Deprec::Vent::Blatt35::GrenzkurveSchallleistungsspektrum_CLWNC old;
  return convertStep(set, old.id, DS::Vent::Blatt35::GrenzkurveSchallleistungsspektrum_CLWNC_V2().id, L"1.0", L"",
                     old.names(), {});
}

// Only reads the given set. The result is built with the same dimension order and values, so an
// index tuple of the source addresses the matching cell of the target.
CDataSet* CDataSetConversions::convertStep(CDataSet* set, const CString& oldId, const CString& newId,
                                           const CString& oldVersion, const CString& newVersion,
                                           const std::vector<CString>& carried, const std::vector<Added>& added) {
  if (!set) return nullptr;
  // Already converted. Where oldId and newId are equal, a set without a version also stops here;
  // where they differ, the next line takes an empty version for the old one.
  if (set->m_id == newId && (set->m_version.IsEmpty() || set->m_version == newVersion)) return set;
  // A foreign id or another version is no error: the set goes back unchanged, so a step may be
  // called on a set it is not meant for.
  if (set->m_id != oldId || (!set->m_version.IsEmpty() && set->m_version != oldVersion)) return set;
  CDataSetFactory f = CDataSet::create(newId, newVersion, set->m_type, set->m_unit);
  for (const auto& m : set->m_merkmale) {
    CStringArray settings;
    for (const auto& s : m->settings) settings.Add(s);
    f = f.mitMerkmal(m->id, m->unit, m->values, &settings, m->interpolatable, m->irrelevant);
  }
  // Every carried name must exist in the source, otherwise the index loop below would address a
  // missing dimension. finish hands out the partly built set so that it can be deleted.
  for (const auto& name : carried)
    if (set->positionOf(name) < 0) {
      delete f.finish(false);
      return nullptr;
    }
  // One value per added dimension, marked irrelevant, so existing lookups need not choose it.
  for (const auto& a : added) f = f.mitMerkmal(a.name, a.unit, {a.value}, nullptr, true, true);
  std::unique_ptr<CDataSet> out(f.finish(false));
  if (!out) return nullptr;
  std::vector<int> limits;
  // The iterator gets the last index of each dimension, not the count: 3 positions and 8 flows
  // give the limits 2 and 7, for 24 cells.
  for (const auto& name : carried) limits.push_back(set->getCountOfAuspraegungenOfMerkmal(name) - 1);
  ts::CDynamicArrayIterator it(limits);
  std::vector<int> tuple;
  while (it.hasNext()) {
    it.next(tuple);
    CDataSubset from(set), to(out.get());
    for (size_t i = 0; i < carried.size(); ++i) {
      // atIndex returns a narrowed subset and leaves its object alone, hence the reassignment.
      // Both sides use the name, not the position, of the dimension.
      from = from.atIndex(carried[i], tuple[i]);
      to = to.atIndex(carried[i], tuple[i]);
    }
    // The source lacks these dimensions, so only the target is fixed at their sole index 0; after
    // that it stands for a single cell.
    for (const auto& a : added) to = to.atIndex(a.name, 0);
    to.setValue(from.getValue());
  }
  return out.release();
}

// Converts in place: the caller's object stays the same and only its content is replaced, at the
// very end. If a later step fails, the results of earlier steps are dropped too.
void CDataSetConversions::convertDataSet(CDataSet* set) {
  if (!set) return;
  using Step = CDataSet* (*)(CDataSet*);
  struct Entry {
    Step step;
    const wchar_t* id;
    const wchar_t* version;  // null: any version
  };
  // The table below stores ids as bare pointers, so these objects have to live as long as it does.
  const DS::Deprec::Vent::Druckverlust dv;
  const DS::Deprec::Vent::Schallleistungspegel sl;
  const DS::Deprec::Vent::SchallleistungspegelA sla;
  const DS::Deprec::Vent::Einfuegungsdaempfung ed;
  const DS::Deprec::Vent::Blatt35::Druckverlust_Min_CDP b1;
  const DS::Deprec::Vent::Blatt35::Druckverlust_Max_CDP b2;
  const DS::Deprec::Vent::Blatt35::Einstellung_CEinstellung b3;
  const DS::Deprec::Vent::Blatt35::Einstellungseinheit_CEinstellung b4;
  const DS::Deprec::Vent::Blatt35::Einstellung_Oeffnungsverhaeltnis_CEinstellung b5;
  const DS::Deprec::Vent::Blatt35::SchallleistungspegelA_CLWA b6;
  const DS::Deprec::Vent::Blatt35::SchallleistungspegelOktav_CLWF b7;
  const DS::Deprec::Vent::Blatt35::GrenzkurveSchallleistungsspektrum_CLWNC b8;
  // Order matters: version 1.0 entries come before the V2 to V3 entries of the same type. A
  // Druckverlust set at 1.0 becomes 2.0 under the same id in the first entry and so still matches
  // the fifth; one without a version skips the first and goes straight to the fifth.
  const Entry chain[] = {
      {convertVentDruckverlust_V1_V2, dv.id, L"1.0"},
      {convertVentSchallleistungspegel_V1_V2, sl.id, L"1.0"},
      {convertVentSchallleistungspegelA_V1_V2, sla.id, L"1.0"},
      {convertVentEinfuegungsdaempfung_V1_V2, ed.id, L"1.0"},
      {convertVentDruckverlust_V2_V3, dv.id, nullptr},
      {convertVentSchallleistungspegel_V2_V3, sl.id, nullptr},
      {convertVentSchallleistungspegelA_V2_V3, sla.id, nullptr},
      {convertVentBlatt35Druckverlust_Min_CDP_V1_V2, b1.id, nullptr},
      {convertVentBlatt35Druckverlust_Max_CDP_V1_V2, b2.id, nullptr},
      {convertVentBlatt35Einstellung_CEinstellung_V1_V2, b3.id, nullptr},
      {convertVentBlatt35Einstellungseinheit_CEinstellung_V1_V2, b4.id, nullptr},
      {convertVentBlatt35Einstellung_Oeffnungsverhaeltnis_CEinstellung_V1_V2, b5.id, nullptr},
      {convertVentBlatt35SchallleistungspegelA_CLWA_V1_V2, b6.id, nullptr},
      {convertVentBlatt35SchallleistungspegelOktav_CLWF_V1_V2, b7.id, nullptr},
      {convertVentBlatt35GrenzkurveSchallleistungsspektrum_CLWNC_V1_V2, b8.id, nullptr},
  };
  // Sets made by the steps; the given set itself is never among them.
  std::vector<std::unique_ptr<CDataSet>> made;
  CDataSet* current = set;
  for (const Entry& e : chain) {
    // A null version only opens the entry; the step still checks the version itself and may return
    // the set unchanged.
    if (current->m_id != e.id || (e.version && current->m_version != e.version)) continue;
    CDataSet* next = e.step(current);
    if (!next) return;  // the given set keeps its content; `made` releases the rest
    // An unchanged pointer must not be stored: it may be the caller's set, or one that `made`
    // already owns and would then delete twice.
    if (next != current) made.emplace_back(next);
    current = next;
  }
  if (current == set) return;
  // The content is taken from a copy, while `made` still releases its own sets on return. If no
  // copy can be made, the given set stays as it was.
  std::unique_ptr<CDataSet> copy(current->getCopy());
  if (copy) set->takeOver(*copy);
}
