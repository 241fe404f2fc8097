// Chooses the face: the command line when there are arguments, else the desktop.
#include "cli/CommandLine.h"

#include <iostream>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fv::cli::Command command;
  try {
    command = fv::cli::parseCommandLine(args);
  } catch (const fv::cli::UsageError& e) {
    std::cerr << "forcavendas: " << e.what() << "\n\n";
    fv::cli::printUsage(std::cerr);
    return fv::cli::kUsage;
  }
  if (command.kind == fv::cli::Command::Desktop) {
    std::cerr << "forcavendas: the desktop window is not available in this version\n\n";
    fv::cli::printUsage(std::cerr);
    return fv::cli::kUsage;
  }
  return fv::cli::runCommand(command, std::cout, std::cerr);
}
