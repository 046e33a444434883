// Speed and peak memory of reading and writing a large DXF drawing, with
// libdxflib's reader on the same file in the same run.
//
//   dxfbench run FILE [OUT]   writes the synthetic drawing to FILE (when
//                             missing), then times each step in a process of
//                             its own and prints a table
//   dxfbench generate FILE    the synthetic drawing: 50,000 lines, 20,000
//                             lightweight polylines, 5,000 block references
//                             with two attributes each
//   dxfbench read FILE | write FILE OUT | dxflib FILE   one step
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "arx/arx.h"
#include "dl_creationadapter.h"
#include "dl_dxf.h"

namespace {

// Widens byte by byte without decoding: each char becomes one wchar_t, which is exact for ASCII
// paths.
std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Processor time (user and system) of this process so far, in seconds: on a
// busy machine steadier than the clock.
double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// High-water mark of resident memory, in kilobytes on Linux. It never falls while the process
// lives, so memory used before a timed section still counts.
long peakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Closes the entity once it is appended, so callers must set its layer and vertices beforehand and
// must not use the pointer afterwards.
AcDbObjectId add(AcDbBlockTableRecord* rec, AcDbEntity* e) {
  AcDbObjectId id;
  rec->appendAcDbEntity(id, e);
  e->close();
  return id;
}

int generate(const std::string& file) {
  AcDbDatabase db;
  AcDbLayerTable* lt = nullptr;
  db.getLayerTable(lt, AcDb::kForWrite);
  // The layers are created first because the entities below refer to them by name.
  for (const wchar_t* n : {L"PIPES", L"OUTLINE", L"SYMBOLS"}) {
    auto* r = new AcDbLayerTableRecord;
    r->setName(n);
    lt->add(r);
    r->close();
  }
  lt->close();
  // A block with two attribute definitions.
  AcDbBlockTable* bt = nullptr;
  db.getBlockTable(bt, AcDb::kForWrite);
  auto* blk = new AcDbBlockTableRecord;
  blk->setName(L"VALVE");
  AcDbObjectId blkId;
  bt->add(blkId, blk);
  add(blk, new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 12.5));
  add(blk, new AcDbLine({-12.5, 0, 0}, {12.5, 0, 0}));
  blk->close();
  bt->close();

  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
  // Depends only on its arguments, so each run produces the same geometry. For example, coord(100,
  // 2) is 1000 + 73.1 + 34.25 + 3 * 0.0123 = 1107.3869.
  auto coord = [](int i, int k) { return 1000.0 + i * 0.731 + k * 17.125 + (i % 97) * 0.0123; };
  for (int i = 0; i < 50000; ++i) {
    auto* l = new AcDbLine({coord(i, 0), coord(i, 1), 0}, {coord(i, 2), coord(i, 3), 0});
    l->setLayer(L"PIPES");
    add(ms, l);
  }
  for (int i = 0; i < 20000; ++i) {
    auto* p = new AcDbPolyline;
    for (unsigned k = 0; k < 10; ++k) p->addVertexAt(k, AcGePoint2d(coord(i, 2 * k), coord(i, 2 * k + 1)));
    p->setLayer(L"OUTLINE");
    add(ms, p);
  }
  for (int i = 0; i < 5000; ++i) {
    auto* ref = new AcDbBlockReference({coord(i, 5), coord(i, 7), 0}, blkId);
    ref->setLayer(L"SYMBOLS");
    AcDbObjectId rid;
    // Appended directly rather than through add(), which would close the reference while it still
    // has to take its attributes.
    ms->appendAcDbEntity(rid, ref);
    // % and * bind equally from the left, so this is 15 + (i % 8) * 5: sizes cycle from DN15 to
    // DN50, and i = 9 gives DN20.
    std::wstring dn = L"DN" + std::to_wstring(15 + i % 8 * 5);
    std::wstring no = L"V-" + std::to_wstring(i);
    auto* a1 = new AcDbAttribute({coord(i, 5), coord(i, 8), 0}, dn.c_str(), L"SIZE");
    auto* a2 = new AcDbAttribute({coord(i, 5), coord(i, 9), 0}, no.c_str(), L"NUMBER");
    ref->appendAttribute(a1);
    a1->close();
    ref->appendAttribute(a2);
    a2->close();
    ref->close();
  }
  ms->close();
  return db.dxfOut(wide(file).c_str()) == Acad::eOk ? 0 : 1;
}

// The clock starts before the database is constructed and stops before it is destroyed. The line
// on stdout is what step() parses, so errors go to stderr.
int readOurs(const std::string& file) {
  auto t0 = std::chrono::steady_clock::now();
  double c0 = cpuSeconds();
  AcDbDatabase db;
  AcDbDxfReadReport rep;
  if (db.dxfIn(wide(file).c_str(), &rep) != Acad::eOk) {
    std::fprintf(stderr, "read failed\n");
    return 1;
  }
  std::printf("%.3f %.3f %ld\n", seconds(t0), cpuSeconds() - c0, peakKb());
  return 0;
}

int writeOurs(const std::string& file, const std::string& out) {
  AcDbDatabase db;
  AcDbDxfReadReport rep;
  if (db.dxfIn(wide(file).c_str(), &rep) != Acad::eOk) return 1;
  // The timers start after the drawing is loaded, so both times cover dxfOut alone. The peak still
  // includes the read, as the loaded database stays in memory.
  auto t0 = std::chrono::steady_clock::now();
  double c0 = cpuSeconds();
  if (db.dxfOut(wide(out).c_str()) != Acad::eOk) return 1;
  std::printf("%.3f %.3f %ld\n", seconds(t0), cpuSeconds() - c0, peakKb());
  return 0;
}

// Only counts what the parser reports and stores no entities, so the libdxflib figures leave out
// the cost of building a drawing.
struct Counter : DL_CreationAdapter {
  long lines = 0, polylines = 0, vertices = 0, inserts = 0, attributes = 0;
  void addLine(const DL_LineData&) override { ++lines; }
  void addPolyline(const DL_PolylineData&) override { ++polylines; }
  void addVertex(const DL_VertexData&) override { ++vertices; }
  void addInsert(const DL_InsertData&) override { ++inserts; }
  void addAttribute(const DL_AttributeData&) override { ++attributes; }
};

int readDxflib(const std::string& file) {
  auto t0 = std::chrono::steady_clock::now();
  double c0 = cpuSeconds();
  Counter c;
  DL_Dxf dxf;
  if (!dxf.in(file, &c)) return 1;
  std::printf("%.3f %.3f %ld\n", seconds(t0), cpuSeconds() - c0, peakKb());
  // The counts go to stderr, which step() leaves connected to the terminal; stdout carries just
  // the three numbers.
  std::fprintf(stderr, "libdxflib: %ld lines, %ld polylines, %ld inserts, %ld attributes\n", c.lines, c.polylines,
               c.inserts, c.attributes);
  return 0;
}

// Runs one step in a process of its own; its line of output: seconds,
// processor seconds, peak kB.
bool step(const char* self, std::vector<std::string> args, double& secs, double& cpu, long& kb) {
  int fd[2];
  if (pipe(fd) != 0) return false;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fd[1], 1);
    close(fd[0]);
    // execv wants mutable strings and a null pointer at the end. args is this function's own copy,
    // so its buffers can be handed over directly.
    std::vector<char*> argv{const_cast<char*>(self)};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(self, argv.data());
    // Reached only when execv fails. _exit skips the flushing of stdio buffers copied from the
    // parent, which would otherwise put the parent's pending text into the pipe.
    _exit(127);
  }
  // Without this the parent would hold a write end itself, and read() would never see end of file
  // if the child died silently.
  close(fd[1]);
  char buf[256] = {};
  // One read is enough: the child's short line is buffered and leaves in a single write. The byte
  // held back keeps buf zero-terminated for sscanf.
  ssize_t n = read(fd[0], buf, sizeof buf - 1);
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return n > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         std::sscanf(buf, "%lf %lf %ld", &secs, &cpu, &kb) == 3;
}

int run(const char* self, const std::string& file, const std::string& out) {
  // An existing file is measured as it is; generate() runs only when there is none.
  if (!std::filesystem::exists(file) && generate(file) != 0) return 1;
  double mb = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  std::printf("file %s: %.1f MB\n", file.c_str(), mb);
  struct Row {
    const char* what;
    // Order matters: the last row reads the file that the write row produces.
    std::vector<std::string> args;
  } rows[] = {{"read (ours)", {"read", file}},
              {"read (libdxflib)", {"dxflib", file}},
              {"write (ours)", {"write", file, out}},
              {"re-read written (ours)", {"read", out}}};
  std::printf("%-24s %9s %9s %10s %8s\n", "step", "seconds", "cpu s", "peak MB", "x file");
  for (auto& r : rows) {
    double secs = 0, cpu = 0;
    long kb = 0;
    if (!step(self, r.args, secs, cpu, kb)) {
      std::printf("%-24s failed\n", r.what);
      // A failed step costs only its own row; the rest still run and the exit code stays 0.
      continue;
    }
    // kb / 1024 is in units of 1,048,576 bytes while mb counts millions, hence the last factor. A
    // peak of 204800 kB against a 100 MB file gives 200.0 and 2.10.
    std::printf("%-24s %9.3f %9.3f %10.1f %8.2f\n", r.what, secs, cpu, kb / 1024.0, kb / 1024.0 / mb * 1.048576);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  // The mode words here must match the first argument of each row in run(), since step() starts
  // this same program with them.
  if (mode == "generate" && argc == 3) return generate(argv[2]);
  if (mode == "read" && argc == 3) return readOurs(argv[2]);
  if (mode == "write" && argc == 4) return writeOurs(argv[2], argv[3]);
  if (mode == "dxflib" && argc == 3) return readDxflib(argv[2]);
  if (mode == "run" && argc >= 3) {
    std::string out = argc > 3 ? argv[3] : std::string(argv[2]) + ".out.dxf";
    // On Linux this link names the running executable, so the steps start the same binary whatever
    // the working directory or argv[0].
    return run("/proc/self/exe", argv[2], out);
  }
  std::fprintf(stderr, "usage: dxfbench run FILE [OUT] | generate FILE | read FILE | write FILE OUT | dxflib FILE\n");
  return 2;
}
