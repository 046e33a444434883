// Frame parts as far as the blocked-zone records hold them: a part owned by
// a record is deleted with it; its weight counts once the construction
// gives parts one.
#pragma once

#include "interface/IfIwandRecords.h"

class BATHDBX_API CIwKonsGeo {
 public:
  virtual ~CIwKonsGeo();
};

class BATHDBX_API CIwKonsProfil : public CIwKonsGeo {
 public:
  ~CIwKonsProfil() override;
};
