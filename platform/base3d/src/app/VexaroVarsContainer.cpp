// Loading and storing a named block of values through the drawing variables.
#include "base3d/app/VexaroVarsContainer.h"

#include "cadcommon/VexaroVars.h"

int VexaroVarsContainer::Load(AcDbDatabase* db) {
  VEXAROVARS vars(db);
  resbuf* chain = nullptr;
  if (!vars.getRecord(m_name, chain)) return 0;
  const int read = ReadValues(chain);
  acutRelRb(chain);
  return read;
}

int VexaroVarsContainer::Store(AcDbDatabase* db) const {
  resbuf* chain = WriteValues();
  VEXAROVARS vars(db);
  const int stored = vars.setRecord(m_name, chain);
  acutRelRb(chain);
  return stored;
}
