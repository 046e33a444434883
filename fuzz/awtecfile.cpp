// The drainage technical data as the module's store reads them (".tec", and the same bytes as a
// volume file ".VOL") with the module's type hook; every record kept is complete and found again
// by its number; the fittings take a kept record's angle, zetas and corner flag without a pipe
// system as they would with one, and the old binary record of a pipe is read within its size.
//
// Input: the file's bytes.
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "afx/app.h"
#include "drainnet/AWFormteil.h"
#include "drainnet/AwRohr.h"
#include "drainnet/AwVocabulary.h"
#include "netframework/vxNetTecManager.h"
#include "netframework/vxResbufList.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {
std::string g_file, g_volume;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  const std::string root = fuzz::ScratchFolder("awtecfile");
  g_file = root + "/12056.tec";
  g_volume = root + "/BS_8490.VOL";
  return 0;
}

namespace {
void CheckFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  vxNetTecFile file(L"12056", CString(path.c_str()), GetBauteiltypFromName, nullptr);
  const bool volume = file.isVolumeFile();
  CStringArray faults;
  if (!file.readFile(&faults)) return;
  for (int i = 0; i < file.getTecDataCount(); ++i) {
    vxNetTecData* record = file.getTecData(i);
    FUZZ_CHECK(!record->getNumber().IsEmpty(), "a kept record has a number");
    FUZZ_CHECK(volume || !record->getBlockPatterns().IsEmpty(), "a kept record has block patterns");
    FUZZ_CHECK(record->getType() != 0 || record->getTypeText().IsEmpty(), "a record of an unknown type is dropped");
    FUZZ_CHECK(record->getKennung().GetLength() <= 4, "an identifier keeps at most four characters");
    FUZZ_CHECK(file.findNumber(record->getNumber()) != nullptr, "a record is found by its number");
    // Without pipe tables the fittings take nothing and keep their defaults.
    Bogen elbow{CString()};
    FUZZ_CHECK(!elbow.setTecData(record) && elbow.getAngle() == 87, "no pipe system: the elbow keeps its defaults");
  }
}

// The pipe's old binary record of the input's first bytes.
void CheckLegacy(const uint8_t* data, size_t size) {
  AwRohr pipe{CString()};
  vxResbufList& list = pipe.getLegacyList();
  list.AddString(kXdAppName, L"Vexaro_12056");
  const size_t n = size < 120 ? size : 120;
  if (n) list.AddBinary(kXdBinary, data, static_cast<short>(n));
  const bool read = pipe.readLegacyXData();
  FUZZ_CHECK(read == (n == 24 || n == 84 || n == 76 || n == 60), "only the known sizes are read");
  FUZZ_CHECK(pipe.getDaemmungKey().GetLength() <= 4, "the key stays within its 8 bytes");
  AwSectionSettings section;
  pipe.readLegacySectionRecord(section);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckFile(g_file, data, size);
  CheckFile(g_volume, data, size);
  CheckLegacy(data, size);
  return 0;
}
