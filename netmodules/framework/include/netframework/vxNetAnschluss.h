// Connection record of a network component: where the component is joined,
// with the connection's axes, shape and size as the drawing gives them, and
// the component joined there once the connection search has run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include <afx/string.h>

#include "netcommon/vxBaseGeometry.h"

class vxNetBauteil;

class vxNetAnschluss {
 public:
  vxNetAnschluss() = default;
  vxNetAnschluss(const vxNetAnschluss&) = default;
  vxNetAnschluss& operator=(const vxNetAnschluss&) = default;
  ~vxNetAnschluss() = default;

  // Records live in the block storage of connection records (ConnectionRecordBlocks).
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* block, std::size_t size) noexcept;

  // Sets the diameter: only for a circular connection (shape 0) whose size
  // is not fixed and whose limit (when above 0.0) is at least d.
  void setDiameter(double d);
  // Sets width or height of a connection of shape 1 or 2 and fixes it
  // (its limit becomes 0.0); ignored for a circular connection.
  void setWidth(double w);
  void setHeight(double h);
  // A copy of the system name ("Vorlauf", "Vorlauf Kälte" ... on heating connections).
  CString getSystemName() const { return systemName; }

  // Fields ordered by size, so that a record fills four cache lines without gaps.
  vxBasePoint3d position;
  vxBaseVector3d xAxis;
  vxBaseVector3d yAxis;
  vxBaseVector3d normal;
  double size1 = 0.0;  // diameter or width
  double size2 = 0.0;  // height
  double size1Limit = 0.0;
  double size2Limit = 0.0;
  double value1 = 0.0;  // two values the modules keep per connection
  double value2 = 0.0;
  CString text;
  CString systemName;
  vxNetBauteil* connected = nullptr;  // not owned; null while open
  int32_t shape = 0;                  // 0 circular, 1 and 2 the two cross-sections with width and height
  int32_t number = 0;                 // connection number
  int32_t kindNumber = -1;
  int32_t flowDirection = -1;  // 1 the flow leaves the component here, 0 it enters, -1 not set
  int32_t airKind = -1;        // 1 supply or outside air, 2 extract air, 0 exhaust air
  int32_t mediumCode = -1;     // 0 supply, 1 return, 2 cold water, 3 hot water
  int32_t nominalSize = 0;     // below 1: none
  bool sizeKnown = false;
  bool size1Fixed = false;
  bool size2Fixed = false;
  bool enabled = true;
  bool generated = false;  // made by the module rather than read from the drawing
};
