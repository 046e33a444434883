// Component data read from and written to an object's numbered values.
#include "base3d/objects/vxBauteildaten.h"

#include "base3d/objects/vxDbBaseObject.h"

bool vxBauteildaten::getFrom(const vxDbBaseObject* object, int kind, vxBauteildaten& data) {
  if (!object || kind != kDatenArt) return false;
  if (!object->kenntWert(kWertHersteller) && !object->kenntWert(kWertArtikelnummer) &&
      !object->kenntWert(kWertKurzText))
    return false;
  data = vxBauteildaten();
  object->getWert(kWertHersteller, data.m_hersteller);
  object->getWert(kWertArtikelnummer, data.m_artikelnummer);
  object->getWert(kWertKurzText, data.m_kurzText);
  return true;
}

Acad::ErrorStatus vxBauteildaten::writeTo(vxDbBaseObject* object) const {
  if (!object) return Acad::eNullObjectPointer;
  Acad::ErrorStatus es = object->setWert(kWertHersteller, m_hersteller);
  if (es == Acad::eOk) es = object->setWert(kWertArtikelnummer, m_artikelnummer);
  if (es == Acad::eOk) es = object->setWert(kWertKurzText, m_kurzText);
  return es;
}
