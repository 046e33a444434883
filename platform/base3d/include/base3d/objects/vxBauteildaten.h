// Component data of a 3D object: manufacturer, article number and short
// text, the object's data block of kind 15. They are kept as numbered values
// of the object (vxDbBaseObject::getWert) under the numbers below.
#pragma once

#include "afx/string.h"
#include "arx/db.h"

class vxDbBaseObject;

class vxBauteildaten {
 public:
  // Kind of the data block.
  static constexpr int kDatenArt = 15;
  // Numbers of the values in the object's table.
  static constexpr int kWertHersteller = 1501;
  static constexpr int kWertArtikelnummer = 1502;
  static constexpr int kWertKurzText = 1503;

  const CString& getHersteller() const { return m_hersteller; }
  const CString& getArtikelnummer() const { return m_artikelnummer; }
  const CString& getKurzText() const { return m_kurzText; }
  void setHersteller(const wchar_t* s) { m_hersteller = s; }
  void setArtikelnummer(const wchar_t* s) { m_artikelnummer = s; }
  void setKurzText(const wchar_t* s) { m_kurzText = s; }

  // The data block of that kind of an object; false when the object holds
  // none (no value of the block is set) or the kind is not 15.
  static bool getFrom(const vxDbBaseObject* object, int kind, vxBauteildaten& data);
  // Writes the three values into an object open for write.
  Acad::ErrorStatus writeTo(vxDbBaseObject* object) const;

 private:
  CString m_hersteller, m_artikelnummer, m_kurzText;
};
