// Classification of the 3D objects of the drawing by seven type texts.
#pragma once

#include "afx/collections.h"
#include "afx/string.h"

class AcDbEntity;

class vxBauteilKlassifizierung {
 public:
  // Index of the seven type texts.
  enum {
    kGewerk = 0,
    kGruppe = 1,
    kArt = 2,
    kQuerschnitt = 3,
    kKlasse = 4,
    kBezeichnung = 5,
    kKeyword = 6,
    kAnzahl = 7
  };

  // Empties the array and fills the seven texts of a 3D object:
  //   0 trade ("Rohrleitung", "Luftleitung"), 1 group ("Rohr", "Formteil",
  //   "Bauteil", "Kanal"), 2 kind ("Rohr", "Flexrohr", "Bogen", "T-Stueck",
  //   "Uebergang", "Flansch", "Endbauteil", "Komponente", "Rohrflaeche",
  //   "Kanal", "Variante" ...), 3 cross-section ("rund", "rechteckig",
  //   "oval", or empty), 4 the DXF name of its class, 5 its designation,
  //   6 its size keyword.
  // False (array empty) for null and for entities that are no 3D objects.
  static bool getTypeInfoFromEnt(const AcDbEntity* ent, CStringArray& types);
  // Whether the entity is a connected network object of the 3D base.
  static bool isNetworkObject(const AcDbEntity* ent);
};
