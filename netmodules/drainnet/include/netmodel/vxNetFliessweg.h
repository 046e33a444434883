// A drainage flow path: its sections from the network start (index 0) to its source. The
// network analysis fills it; this is what the framework's model sources ask of it.
#pragma once

#include <cstdint>

#include <afx/collections.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/ReportElementIds.h>

#include "netmodel/vxNetTeilstrecke.h"

class vxNetFliessweg {
 public:
  vxNetFliessweg() = default;
  virtual ~vxNetFliessweg() = default;
  vxNetFliessweg(const vxNetFliessweg&) = delete;
  vxNetFliessweg& operator=(const vxNetFliessweg&) = delete;

  void addTeilstrecke(vxNetTeilstrecke* section) { m_sections.Add(section); }
  const vxNetTeilstreckeArray& getTeilstrecken() const { return m_sections; }
  // The connection points of every component of its sections.
  bool getExtents(vxBaseExtents& box) const;
  // The identifiers of its sections' components, section by section.
  void collectElementIds(ReportElementIds& ids) const;
  int32_t getNumber() const { return m_number; }
  void setNumber(int32_t number) { m_number = number; }

 private:
  vxNetTeilstreckeArray m_sections;  // not owned
  int32_t m_number = 0;
};
typedef CArray<vxNetFliessweg*, vxNetFliessweg*> vxNetFliesswegArray;
