// SNiP building types: the demand record of one type, its text form, the built-in types of SNiP
// 2.04.01-85 and SP 30.13330.2016 with their names, and the lists of user-defined buildings. Compiled
// into a module by vx_use_netframework_snip; the module defines GetSnipModuleSettings.
#pragma once

#include <afx/string.h>

#include <cstdint>
#include <vector>

// What the module's settings keep of the SNiP buildings.
struct SnipModuleSettings {
  double operatingHours = 24.0;      // the default period (h/d)
  CString* specialValues = nullptr;  // building 270's record as text; null without settings
  CString* userBuildings = nullptr;  // the project's buildings 400 to 419 as a data tree text
  int32_t resetNumber = -1;          // the building number of a reset record
  // The texts of the flows dialog's period controls, which stay hidden.
  const wchar_t* periodLabel = L"@Consumption period@Nutzungsdauer";
  const wchar_t* periodUnit = L"h";
  const wchar_t* resetText = L"Reset";
};
// Defined by each module that compiles these files.
SnipModuleSettings GetSnipModuleSettings();

// The demand values of one building type (l/h, l/s, l/d as named).
class SNiP_GebaudeDaten {
 public:
  SNiP_GebaudeDaten() { reset(); }

  // All values 0, factor 1.0, empty name, the module's reset number, period 0.
  void reset();
  void assign(const SNiP_GebaudeDaten& other) { *this = other; }
  // The period when positive, else the module settings' default period.
  double getNutzungsdauer() const;
  double getBetriebsdauer() const { return getNutzungsdauer(); }  // the drainage module's name
  void setNutzungsdauer(double hours) { nutzungsdauer = hours; }
  // "q0hrTot;q0hrSingle;quHrTot;quHrHot;q0Tot;q0Single;quDayTot;quDayHot;name;number;period;factor".
  // ';' and ':' in the name are written as ','.
  CString toText() const;
  // Resets, then reads the twelve fields; a numeric field not above 0 reads as 0, a factor not above 1
  // as 1.0. False (record reset) for a text that does not hold exactly twelve fields or whose numeric
  // fields are no numbers.
  bool fromText(const CString& text);
  bool operator==(const SNiP_GebaudeDaten& other) const;

  double q0hrTot;     // l/h, one fixture, total
  double q0hrSingle;  // l/h, one fixture, one medium
  double q0Tot;       // l/s, one fixture, total
  double q0Single;    // l/s, one fixture, one medium
  double quHrTot;     // l/h per consumer in the hour of highest use, total
  double quHrHot;     // the same, warm
  double quDayTot;    // l/d per consumer, total
  double quDayHot;    // the same, warm
  double factor;      // 1.0, or 1.1 / 1.15 / 1.2 for SP 30.13330.2016 types
  CString name;
  int32_t number;
  double nutzungsdauer;  // h; 0: the module default
};

// 270 and 400 to 419: the buildings whose values the user gives.
bool IsSnipUserBuilding(int32_t number);

// A list of user-defined buildings and the file that keeps the templates shared across projects.
class CSnipGebaeudeListe {
 public:
  // The path is the module's data folder joined with "SNIP_UserDefBuildings.snipx".
  CSnipGebaeudeListe();
  explicit CSnipGebaeudeListe(const CString& path) : m_path(path) {}

  int getCount() const { return int(m_records.size()); }
  const SNiP_GebaudeDaten& getAt(int index) const { return m_records[size_t(index)]; }
  SNiP_GebaudeDaten& getAt(int index) { return m_records[size_t(index)]; }
  void add(const SNiP_GebaudeDaten& record) { m_records.push_back(record); }
  void insertAt(int index, const SNiP_GebaudeDaten& record);
  void removeAt(int index);
  void clear() { m_records.clear(); }
  void copyFrom(const CSnipGebaeudeListe& other) { m_records = other.m_records; }
  const CString& getPath() const { return m_path; }

  bool findByNumber(int32_t number, SNiP_GebaudeDaten& record) const;
  CString getNameByNumber(int32_t number) const;
  bool replaceByNumber(const SNiP_GebaudeDaten& record);
  // The lowest number of 400 to 419 no record has; false when all twenty are used.
  bool assignFreeNumber(SNiP_GebaudeDaten& record) const;

  // The data tree "SNIP_USER_BUILDINGS" as text.
  CString writeToString() const;
  // Written to a temporary file beside the target, then renamed over it.
  bool saveToFile() const;
  // Empty the list, then read. A text or file that is damaged anywhere (no end marker, wrong root, no
  // "VER", a record that does not read) leaves the list empty and answers false.
  bool readFromString(const CString& text);
  bool loadFromFile();

 private:
  CString m_path;
  std::vector<SNiP_GebaudeDaten> m_records;
};

// Fills the record with the values of a building number (270 the settings' special building, 400 to 419
// the project's buildings); true when q0Tot, q0Single and quHrTot are all above 1e-10.
bool GetSnipGebaeudeDaten(int32_t number, SNiP_GebaudeDaten& record);
// The translated name of a building number; false with an empty text for an unknown number. With
// shorten a name over 40 characters is broken into lines of at most 40.
bool GetSnipGebaeudeName(int32_t number, CString& text, bool shorten);
