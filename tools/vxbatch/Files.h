// The runner's input files and its output folder.
#pragma once

#include <afx/string.h>

#include <memory>
#include <mutex>
#include <string>

struct AcDbDxfReadReport;

class CDC;
class CDrawBackend;

namespace vxbatch {

// Empty when the file can be read and holds something; else a message
// naming the file and the system's reason.
CString CheckInputFile(const CString& path);

// Empty when the drawing can be read as DXF: a DWG file (by its name or its first bytes) and a file
// that is not text are refused with a message that names the file, never with its bytes.
CString CheckDrawingFile(const CString& path);

// What the DXF reader skipped or mended in the drawing, as warnings naming the file and the line; a
// note met more than once is shown once with its count.
void WarnOfReadNotes(const CString& path, const AcDbDxfReadReport& report);
// Why the DXF reader refused the drawing: "cannot read <file>, line <n>: <reason>" (the reader's).
CString DxfReadFailure(const CString& path, const AcDbDxfReadReport& report);

// A drawing unit by its $INSUNITS code: its name and its length in metres; metres 0 for a code
// the runner does not read (0, no unit, among them).
struct DrawingUnitOfCode {
  const wchar_t* name;
  double metres;
};
DrawingUnitOfCode UnitOfInsunits(int code);

// A PDF of pages `width` x `height` device units, `dpi` of them to the inch, drawn through `dc`
// (made a printing context on it); null with `why` when it cannot be made.
std::shared_ptr<CDrawBackend> OpenPdf(CDC& dc, const CString& path, int width, int height, int dpi, CString& why);

// Empty unless the input lies in the output folder (which a run replaces as a whole).
CString CheckInputAndOutput(const CString& input, const CString& out);

// A run's outputs are written into a temporary folder beside the output
// folder, which then takes the former folder's place as a whole: the output
// folder holds exactly one run's files, and a failed run leaves it as it was.
// The run holds a lock on the output folder (a file beside it) for its whole
// time; a second run into the same folder is refused. The swap is two
// renames with a marker beside the folder: a run killed between them is
// finished (or rolled back) by the next run into that folder, which also
// removes the temporary folders of killed runs. A folder the runner did not
// write (it holds files but not the runner's mark ".vxbatch-run") is never
// replaced.
class OutputStage {
 public:
  OutputStage() = default;
  OutputStage(const OutputStage&) = delete;
  OutputStage& operator=(const OutputStage&) = delete;
  // Removes the temporary folder with whatever is left in it; gives up the lock.
  ~OutputStage();

  // Takes the lock, finishes an interrupted swap, removes what killed runs
  // left and creates the temporary folder beside `out`. Empty when done;
  // else a message with the reason.
  CString Begin(const CString& out);
  // Where the run writes its files.
  const CString& Folder() const { return m_stage; }
  // The path of a file of the run in the temporary folder.
  CString File(const wchar_t* name) const;
  // Puts the temporary folder in the output folder's place; the former
  // folder's files go with it. Empty when done; else a message with the
  // reason (the output folder is then as it was).
  CString Commit();
  // On a stop signal: removes the temporary folder (unless the run committed it) and gives up the
  // lock; the output folder stays as it was. Safe to call from another thread.
  void Abandon();

 private:
  std::string sibling(const char* what) const;  // "<parent>/.<name>.vxbatch-<what>"
  CString recover();
  CString m_out;
  CString m_stage;
  std::string m_lockPath;
  int m_lock = -1;
  std::mutex m_mutex;  // Commit and Abandon
};

// From then on every failed write of a file below `folder` through the platform's file layer
// (the module's own files too, whose failure the module only shows as a message) is kept: the
// first one's file and reason, until the watch ends with the program.
void WatchFailedWrites(const CString& folder);
// "cannot write <file>: <the system's reason>" of the first failed write below the watched folder;
// empty when none failed.
CString FailedWrite();
// The first failed write as kept (its native path and error number; empty path when none), and
// the same set again: a child process's failed write taken over by the run.
struct FailedWriteRecord {
  std::string file;
  int error = 0;
};
FailedWriteRecord KeptFailedWrite();
void SetFailedWrite(const FailedWriteRecord& record);

// Copies the file (its bytes and permissions) to a new file `to`; empty when done, else a message
// naming the file and the system's reason.
CString CopyFileChecked(const std::string& from, const std::string& to);
// Copies the folder with its files and folders below it to `to`, which must not exist yet; empty
// when done, else the message of the first file that could not be copied. A link to a file inside
// the folder is copied as the same link, one to a file outside as that file.
CString CopyFolderChecked(const std::string& from, const std::string& to);

// Blocks SIGINT and SIGTERM in the calling thread (and the threads it starts later).
void BlockStopSignals();
// From then on a thread waits for them: the stage is abandoned and the program ends with 128 plus
// the signal number.
void RemoveStageOnStopSignal(OutputStage& stage);
// The thread that waits for the stop signals ends (a signal that comes meanwhile waits) and is
// started again: the run has no other thread while it starts a child process.
void PauseStopSignalWatch();
void ResumeStopSignalWatch();
// A child process of the run that a stop signal kills (and waits for) before the stage is
// abandoned; 0: none.
void KillOnStopSignal(int pid);

}  // namespace vxbatch
