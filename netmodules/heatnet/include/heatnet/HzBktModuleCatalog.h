// The concrete-core (BKT) module catalogue: models with their entries keyed by two dimensions,
// read once from the coded file "<maker key>BkModule.defx" of the module's data folder and decoded
// in memory (no clear copy is written anywhere).
#pragma once

#include <string>
#include <vector>

#include <afx/string.h>

struct CHzBktModelEntry {
  CString name;
  double key2 = 0.0;  // the third field: second lookup key
  double key1 = 0.0;  // the second field: first lookup key
  double value4 = 0.0;
  double value5 = 0.0;
};

struct CHzBktModel {
  CString name;
  double value1 = 0.0;
  double value2 = 0.0;
  double value3 = 0.0;
  std::vector<CHzBktModelEntry> entries;
};

class CHzBktModuleCatalog {
 public:
  // Lines longer than this are not read (they are skipped whole).
  static constexpr size_t kMaxLine = 1024;

  // The coded file of the module's data folder, decoded and read; true when it could be decoded.
  // A missing file is said once for the catalogue's life, later misses only fail.
  bool load(const CString& fileName);
  // The decoded text: the models after a first line holding "BKT-Module" (none without), their
  // entries up to "ENDE_MODELL:" or the end; comments (';', '/'), lines outside a model, over-long
  // lines and lines whose numbers are not numbers are skipped. Appends; sets the loaded flag.
  void read(const std::string& text);
  // The first entry of a model of that name whose keys lie within 1e-10 of the given ones; the
  // catalogue "%sBkModule.defx" is loaded first when it is not. The out model holds the model's
  // name and values (also the last model of that name when no entry matched).
  bool findEntry(const CString& model, double key1, double key2, CHzBktModel& outModel, CHzBktModelEntry& outEntry);

  bool isLoaded() const { return m_loaded; }
  const std::vector<CHzBktModel>& models() const { return m_models; }
  // Empty and not loaded, the missing-file message to be said again.
  void clear();

 private:
  bool m_loaded = false;
  bool m_missingSaid = false;
  std::vector<CHzBktModel> m_models;
};

// The module's catalogue, made empty on the first call.
CHzBktModuleCatalog& GetHzBktModuleCatalog();
// "<maker key of the edition profile>BkModule.defx".
CString HzBktModuleFileName();
