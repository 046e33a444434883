// A scope whose log lines go to a file of their own: the log's folder and state are put back when
// the scope ends (the tests read what a reader named in the log).
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "afx/path.h"
#include "corebase/Logger.h"

class CLogCapture {
 public:
  CLogCapture() : m_folder(CLogger::GetLogDirectory()), m_started(CLogger::IsStarted()) {
    static std::atomic<int> serial{0};
    m_dir = std::filesystem::temp_directory_path() /
            ("vx-log-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    CLogger::Stop();
    CLogger::SetLogDirectory(CString(m_dir.c_str()));
    CLogger::Start(L"capture");
    m_file = AfxNativePath(CLogger::GetLogFile().GetString());
  }
  ~CLogCapture() {
    CLogger::Stop();
    CLogger::SetLogDirectory(m_folder);
    if (m_started) CLogger::Start();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  CLogCapture(const CLogCapture&) = delete;
  CLogCapture& operator=(const CLogCapture&) = delete;

  // The log's text so far (UTF-8).
  std::string Text() const {
    std::ifstream in(m_file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  CString m_folder;
  bool m_started;
  std::filesystem::path m_dir;
  std::string m_file;
};
