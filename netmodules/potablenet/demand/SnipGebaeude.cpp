// SNiP building types: the record's text form, the built-in table and names, the user-building lists.
#include "demand/SnipGebaeude.h"

void SNiP_GebaudeDaten::reset() {
  q0hrTot = q0hrSingle = q0Tot = q0Single = quHrTot = quHrHot = quDayTot = quDayHot = 0.0;
  factor = 1.0;
  name.Empty();
  number = -1;
  nutzungsdauer = 0.0;
}

double SNiP_GebaudeDaten::getNutzungsdauer() const { return nutzungsdauer > 0.0 ? nutzungsdauer : 24.0; }

CString SNiP_GebaudeDaten::toText() const { return CString(); }

bool SNiP_GebaudeDaten::fromText(const CString&) {
  reset();
  return false;
}

bool SNiP_GebaudeDaten::operator==(const SNiP_GebaudeDaten& o) const {
  return q0hrTot == o.q0hrTot && q0hrSingle == o.q0hrSingle && q0Tot == o.q0Tot && q0Single == o.q0Single &&
         quHrTot == o.quHrTot && quHrHot == o.quHrHot && quDayTot == o.quDayTot && quDayHot == o.quDayHot &&
         factor == o.factor && name == o.name && number == o.number && nutzungsdauer == o.nutzungsdauer;
}

bool IsSnipUserBuilding(int32_t number) { return number == 270 || (number >= 400 && number <= 419); }

CSnipGebaeudeListe::CSnipGebaeudeListe() {}

void CSnipGebaeudeListe::insertAt(int index, const SNiP_GebaudeDaten& record) {
  m_records.insert(m_records.begin() + index, record);
}

void CSnipGebaeudeListe::removeAt(int index) { m_records.erase(m_records.begin() + index); }

bool CSnipGebaeudeListe::findByNumber(int32_t, SNiP_GebaudeDaten&) const { return false; }
CString CSnipGebaeudeListe::getNameByNumber(int32_t) const { return CString(); }
bool CSnipGebaeudeListe::replaceByNumber(const SNiP_GebaudeDaten&) { return false; }
bool CSnipGebaeudeListe::assignFreeNumber(SNiP_GebaudeDaten&) const { return false; }
CString CSnipGebaeudeListe::writeToString() const { return CString(); }
bool CSnipGebaeudeListe::saveToFile() const { return false; }
bool CSnipGebaeudeListe::readFromString(const CString&) { return false; }
bool CSnipGebaeudeListe::loadFromFile() { return false; }

bool GetSnipGebaeudeDaten(int32_t, SNiP_GebaudeDaten& record) {
  record.reset();
  return false;
}

bool GetSnipGebaeudeName(int32_t, CString& text, bool) {
  text.Empty();
  return false;
}

void RegisterSnipBuildingNames() {}
