// Managers of the layer-framework records of a drawing, one singleton per
// kind. The records of a kind are the entries of one dictionary below the
// framework dictionary "VX3D_FRAMEWORK" of the named-object dictionary:
//
//   VX3D_FRAMEWORK
//     GESCHOSSE, ANLAGEN, GEWERKE, PLANARTEN, KOMPONENTEN, MEDIEN
//     AKTIV   (record of the active storey and installation)
//
// Every operation takes the database (null: the working database). A drawing
// without the framework dictionary gets it, with the default trades,
// components and media, on first access (vxFrameworkManager::ensureFramework).
// Ids answered are those of the records; a missing record gives the null id,
// and the texts of a null or unopenable id are empty.
#pragma once

#include <vector>

#include "afx/string.h"
#include "arx/arx.h"
#include "base3d/framework/vxLayerPartRecords.h"

// The records of one kind in their dictionary: found by key, layer key or
// number, added and removed in number order, and the active one.
class vxBaseLayerPartManager {
 public:
  virtual ~vxBaseLayerPartManager() = default;

  // Name of the kind's dictionary ("GEWERKE" ...).
  const wchar_t* dictionaryName() const { return m_dictName; }
  // Layer-mask letter of the kind ('E' storey, 'A' installation, 'G' trade,
  // 'P' plan type, 'K' component, 'M' medium).
  wchar_t maskLetter() const { return m_maskLetter; }

  // Record by dictionary key (without regard to case).
  AcDbObjectId getAtDictkuerzel(const wchar_t* key, AcDbDatabase* db = nullptr) const;
  // Record by layer key (without regard to case); the first in number order.
  AcDbObjectId getAtLayerkuerzel(const wchar_t* layerKey, AcDbDatabase* db = nullptr) const;
  // Record by number (0 to getCount() - 1).
  AcDbObjectId getAtNummer(int number, AcDbDatabase* db = nullptr) const;
  int getCount(AcDbDatabase* db = nullptr) const;
  // All records in number order.
  AcDbObjectIdArray getAll(AcDbDatabase* db = nullptr) const;

  CString getDictkuerzel(AcDbObjectId id) const;
  CString getLayerkuerzel(AcDbObjectId id) const;
  CString getBezeichnung(AcDbObjectId id) const;

  // Adds a record under the key at the end of the list. The manager takes
  // the record in every case: on success it is in the dictionary and
  // closed; on failure (key in use, record of another kind, no drawing) it
  // is deleted. newId (may be null) receives the record's id.
  Acad::ErrorStatus add(const wchar_t* key, vxLayerPartsBaseRecord* rec, AcDbDatabase* db = nullptr,
                        AcDbObjectId* newId = nullptr);
  // The same at a position of the list (0-based; the records from there on
  // move one place down; a position past the end appends).
  Acad::ErrorStatus appendRec(const wchar_t* key, vxLayerPartsBaseRecord* rec, int position, AcDbDatabase* db = nullptr,
                              AcDbObjectId* newId = nullptr);
  // Removes (erases) the record of the key; the others close up.
  Acad::ErrorStatus remove(const wchar_t* key, AcDbDatabase* db = nullptr);

  // The active record of the kind: the one set with setActSelection while
  // it exists, else the first record; null when there is none.
  AcDbObjectId getActSelection(AcDbDatabase* db = nullptr) const;
  Acad::ErrorStatus setActSelection(AcDbObjectId id, AcDbDatabase* db = nullptr);

  // Whether a record is of this kind.
  virtual bool isRecordOfKind(const AcRxObject* rec) const = 0;

 protected:
  vxBaseLayerPartManager(const wchar_t* dictName, wchar_t maskLetter)
      : m_dictName(dictName), m_maskLetter(maskLetter) {}
  vxBaseLayerPartManager(const vxBaseLayerPartManager&) = delete;
  vxBaseLayerPartManager& operator=(const vxBaseLayerPartManager&) = delete;

 private:
  const wchar_t* m_dictName;
  wchar_t m_maskLetter;
};

// Trades ("GEWERKE", mask letter G).
class vxGewerkeManager : public vxBaseLayerPartManager {
 public:
  static vxGewerkeManager* instance();
  bool isRecordOfKind(const AcRxObject* rec) const override { return vxGewerkRecord::cast(rec) != nullptr; }
  // The trade of the key when the drawing has it, else the active trade.
  AcDbObjectId preferGewerk(const wchar_t* key, AcDbDatabase* db = nullptr) const;

 private:
  vxGewerkeManager() : vxBaseLayerPartManager(L"GEWERKE", L'G') {}
};

// Components ("KOMPONENTEN", mask letter K).
class vxKomponentenManager : public vxBaseLayerPartManager {
 public:
  static vxKomponentenManager* instance();
  bool isRecordOfKind(const AcRxObject* rec) const override { return vxKomponenteRecord::cast(rec) != nullptr; }

 private:
  vxKomponentenManager() : vxBaseLayerPartManager(L"KOMPONENTEN", L'K') {}
};

// Media ("MEDIEN", mask letter M).
class vxMedienManager : public vxBaseLayerPartManager {
 public:
  static vxMedienManager* instance();
  bool isRecordOfKind(const AcRxObject* rec) const override { return vxMediumRecord::cast(rec) != nullptr; }

 private:
  vxMedienManager() : vxBaseLayerPartManager(L"MEDIEN", L'M') {}
};

// Plan types ("PLANARTEN", mask letter P).
class vxPlanartenManager : public vxBaseLayerPartManager {
 public:
  static vxPlanartenManager* instance();
  bool isRecordOfKind(const AcRxObject* rec) const override { return vxPlanartRecord::cast(rec) != nullptr; }

 private:
  vxPlanartenManager() : vxBaseLayerPartManager(L"PLANARTEN", L'P') {}
};

// Installations ("ANLAGEN", mask letter A).
class vxAnlagenManager : public vxBaseLayerPartManager {
 public:
  static vxAnlagenManager* instance();
  bool isRecordOfKind(const AcRxObject* rec) const override { return vxAnlageRecord::cast(rec) != nullptr; }

 private:
  vxAnlagenManager() : vxBaseLayerPartManager(L"ANLAGEN", L'A') {}
};

// Storeys ("GESCHOSSE", mask letter E), with the active installation and the
// levels of each storey.
class vxGeschossManager : public vxBaseLayerPartManager {
 public:
  static vxGeschossManager* instance();
  bool isRecordOfKind(const AcRxObject* rec) const override { return vxGeschossRecord::cast(rec) != nullptr; }

  using vxBaseLayerPartManager::getActSelection;
  // The active storey and the active installation.
  void getActSelection(AcDbObjectId& storey, AcDbObjectId& installation, AcDbDatabase* db = nullptr) const;

  // The four levels of a storey in drawing units: top of the raw floor, top
  // of the finished floor (+ floor build-up), underside of the suspended
  // ceiling and underside of the slab above. Storeys are stacked in number
  // order from the ground-floor level ("ERDGESCHOSSHOEHE", millimetres);
  // the leading storeys with negative heights lie below it. Millimetres are
  // turned into drawing units with "ZEICHNUNGSEINHEIT" (units per mm,
  // default 1). Any out pointer may be null. False when the storey is not
  // a storey record of the drawing.
  bool getGeschossPunkteZ(AcDbObjectId storey, double* z1, double* z2 = nullptr, double* z3 = nullptr,
                          double* z4 = nullptr, AcDbDatabase* db = nullptr) const;
  // The storey whose raw-floor-to-raw-floor band holds the level z (drawing
  // units); below all storeys the first, above all the last; null when the
  // drawing has no storey.
  AcDbObjectId getGeschossDatenFromAbsolut(double z, AcDbDatabase* db = nullptr) const;

 private:
  vxGeschossManager() : vxBaseLayerPartManager(L"GESCHOSSE", L'E') {}
};
