// The runner's input files and its output folder.
#pragma once

#include <afx/string.h>

#include <string>

namespace vxbatch {

// Empty when the file can be read and holds something; else a message
// naming the file and the system's reason.
CString CheckInputFile(const CString& path);

// A run's outputs are written into a temporary folder beside the output
// folder and moved into it only when the run succeeded: a failed run leaves
// the output folder as it was.
class OutputStage {
 public:
  OutputStage() = default;
  OutputStage(const OutputStage&) = delete;
  OutputStage& operator=(const OutputStage&) = delete;
  // Removes the temporary folder with whatever is left in it.
  ~OutputStage();

  // Creates the temporary folder beside `out`. Empty when done; else a
  // message with the reason.
  CString Begin(const CString& out);
  // Where the run writes its files.
  const CString& Folder() const { return m_stage; }
  // The path of a file of the run in the temporary folder.
  CString File(const wchar_t* name) const;
  // Moves every file of the temporary folder into the output folder (files
  // of the same name are replaced; on failure those already moved are put
  // back). Empty when done; else a message with the reason.
  CString Commit();

 private:
  CString m_out;
  CString m_stage;
};

}  // namespace vxbatch
