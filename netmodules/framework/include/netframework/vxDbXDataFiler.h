// Typed cursor over one extended-data record (a vxResbufList whose head is the
// application-name node), and the readers of byte chunks in such records.
#pragma once

#include <cstddef>
#include <cstdint>

#include <afx/collections.h>
#include <afx/string.h>

#include "netframework/vxResbufList.h"

namespace Vexaro {
// Record kinds of the network objects; each has an application name of its own.
enum FilerType : int32_t {
  ftGeometry = 1,     // "VX_%s_GEO"
  ftBauteil = 2,      // "VX_%s_BT"
  ftTeilstrecke = 3,  // "VX_%s_TS"
  ftFliessweg = 4,    // "VX_%s_FW"
  ftAnlage = 5,       // "VX_%s_AN"
  ftSD = 7,           // "VX_%s_SD"
  ftAnschluss = 8,    // "VX_%s_ANS"
  ftMaterial = 9,     // "VX_%s_MAT"
};
}  // namespace Vexaro

// Group codes of the filer's typed values.
enum : short {
  kXdText = 1000,
  kXdAppName = 1001,
  kXdBinary = 1004,
  kXdHandle = 1005,
  kXdReal = 1040,
  kXdShort = 1070,
  kXdLong = 1071,
};

// Reads or appends typed values in order from the current node of a record of one kind; a read or
// write that fails clears status() for good.
class vxDbXDataFiler {
 public:
  vxDbXDataFiler(Vexaro::FilerType kind, vxResbufList* list);
  virtual ~vxDbXDataFiler() = default;

  Vexaro::FilerType filerType() const { return m_kind; }
  void setFilerType(Vexaro::FilerType kind) { m_kind = kind; }
  // Attaches the list with its head (the application name) current.
  void attachResbufList(vxResbufList* list);
  vxResbufList* resbufList() const { return m_list; }
  bool status() const { return m_status; }

  bool readString(CString& value);
  bool readHandle(CString& value);
  // A text that older records held as a handle: the next value as a text when it is one, else as
  // a handle.
  bool readTextOrHandle(CString& value);
  bool readBool(bool& value);
  bool readInt32(int32_t& value);
  bool readDouble(double& value);
  bool readFloat(float& value);
  // A 16-bit integer of group 1070.
  bool readInt16(int16_t& value);
  // Group code of the value the next read takes; 0 at the end or without a list.
  int peekNextGroup() const { return m_list ? m_list->PeekNext() : 0; }
  // The values after the current one (what a count read from the record may ask for at most).
  size_t remainingValues() const;

  bool writeString(const CString& value);
  bool writeHandle(const CString& value);
  bool writeBool(bool value);
  bool writeInt32(int32_t value);
  bool writeDouble(double value);
  bool writeFloat(float value);
  bool writeInt16(int16_t value);

 private:
  bool StepTo(short groupCode);
  bool Appended(bool ok);

  vxResbufList* m_list = nullptr;
  bool m_status = true;
  Vexaro::FilerType m_kind;
};

// Sum of the byte chunks (group 1004) of the record when its first application
// name is appName (compared without regard to case); 0 otherwise.
size_t GetXDataBinarySize(vxResbufList& list, const CString& appName);
// Copies the byte chunks of the record into the buffer. False for an empty
// buffer, another application, or a chunk that does not fit; with exact set,
// true only when the chunks fill the buffer exactly.
bool ReadXDataBinary(vxResbufList& list, size_t bufferSize, void* buffer, const CString& appName, bool exact);
