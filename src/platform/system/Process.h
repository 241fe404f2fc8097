#pragma once
// Starting other programs: a configured program, or a file or folder with the desktop's
// handler (what Windows calls shell execute).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fv::sys {

// Starts a program (looked up in PATH) detached from this process: it is not waited for
// and outlives it. Returns false with the reason in `error` when it could not be
// started.
bool startProgram(const std::string& program, const std::vector<std::string>& args,
                  std::string* error = nullptr);

// Opens a folder, file or address with the desktop's handler (xdg-open).
bool openWithDesktop(const std::string& target, std::string* error = nullptr);

// Runs a program, waits for it and returns its exit status (128 + signal when killed,
// -1 when it could not start or its status could not be read). `wait` is called about
// every 50 ms while it runs.
int runAndWait(const std::string& program, const std::vector<std::string>& args,
               const std::function<void()>& wait = {});

// True when a program of that name is found in PATH (or the path is executable).
bool programExists(const std::string& program);

} // namespace fv::sys
