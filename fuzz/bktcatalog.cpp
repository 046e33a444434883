// The concrete-core module catalogue: any bytes, read as the decoded text and as a coded file's
// content, give whole models and entries (finite numbers, names of lines within the limit) or none,
// and a lookup of every entry read finds an entry with its keys.
#include <cmath>
#include <string>

#include <corebase/Coding.h>

#include "FuzzCheck.h"
#include "heatnet/HzBktModuleCatalog.h"

namespace {

void Check(const CHzBktModuleCatalog& catalog) {
  FUZZ_CHECK(catalog.isLoaded(), "a read catalogue counts as loaded");
  for (const CHzBktModel& m : catalog.models()) {
    FUZZ_CHECK(!m.name.IsEmpty(), "a model has its name");
    FUZZ_CHECK(std::isfinite(m.value1) && std::isfinite(m.value2) && std::isfinite(m.value3), "model values finite");
    FUZZ_CHECK(static_cast<size_t>(m.name.GetLength()) < CHzBktModuleCatalog::kMaxLine, "no over-long line read");
    for (const CHzBktModelEntry& e : m.entries) {
      FUZZ_CHECK(std::isfinite(e.key1) && std::isfinite(e.key2) && std::isfinite(e.value4) && std::isfinite(e.value5),
                 "entry numbers finite");
      FUZZ_CHECK(static_cast<size_t>(e.name.GetLength()) < CHzBktModuleCatalog::kMaxLine, "no over-long line read");
    }
  }
}

void Lookups(CHzBktModuleCatalog& catalog) {
  for (const CHzBktModel& m : std::vector<CHzBktModel>(catalog.models())) {
    for (const CHzBktModelEntry& e : m.entries) {
      CHzBktModel model;
      CHzBktModelEntry entry;
      FUZZ_CHECK(catalog.findEntry(m.name, e.key1, e.key2, model, entry), "an entry read is found");
      FUZZ_CHECK(model.name == m.name, "the model of that name answers");
      FUZZ_CHECK(std::fabs(entry.key1 - e.key1) <= 1e-10 && std::fabs(entry.key2 - e.key2) <= 1e-10,
                 "the entry found has the keys");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(fuzz::Bytes(data, size));
  {
    CHzBktModuleCatalog catalog;
    catalog.read(bytes);
    Check(catalog);
    Lookups(catalog);
  }
  std::string plain;
  const bool coded = Decodieren(bytes, plain);
  FUZZ_CHECK(coded == (bytes.rfind("VXCODE1\n", 0) == 0), "only coded bytes decode");
  if (coded) {
    FUZZ_CHECK(Codieren(plain) == bytes, "the coding goes both ways");
    CHzBktModuleCatalog catalog;
    catalog.read(plain);
    Check(catalog);
  }
  return 0;
}
