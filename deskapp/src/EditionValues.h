// The named values an edition sets at the start: the leaves of the node
// "Werte" of its edition file, each a name and its text, e.g.
//   Edition {
//       Name = "VexaroBU";
//       Werte {
//           SFTR_COM_SERVER_NAME = "VexaroOT.Application";
//       }
//   }
#pragma once

#include <afx/string.h>

#include <optional>
#include <utility>
#include <vector>

class CEditionValues {
 public:
  CEditionValues() = default;
  CEditionValues(const CEditionValues&) = delete;
  CEditionValues& operator=(const CEditionValues&) = delete;
  ~CEditionValues() { Restore(); }
  // Puts the file's values into the process-wide named values; the number
  // set (0 for a file without values or one that cannot be read).
  int Apply(const CString& editionFile);
  // Puts back what Apply replaced, last first.
  void Restore();

 private:
  std::vector<std::pair<CString, std::optional<CString>>> m_saved;
};
