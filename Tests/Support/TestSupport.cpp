// TestSupport.cpp -- helpers shared by the test programs.
#include "TestSupport.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TScratchFolder::TScratchFolder() {
  // mkdtemp replaces the six trailing X's in place and creates the folder, so the template has to
  // be a writable buffer.
  std::string Template = (fs::temp_directory_path() / "calvora-test-XXXXXX").string();
  char* Made = mkdtemp(Template.data());
  // A failure throws, so a constructed object always holds a folder that existed when it was made.
  if (!Made) throw std::runtime_error("cannot create a scratch folder");
  Root = Made;
}

TScratchFolder::~TScratchFolder() {
  // The error_code overload keeps the destructor from throwing; a folder that cannot be removed is
  // left behind.
  std::error_code Ignored;
  fs::remove_all(Root, Ignored);
}

void WriteTextFile(const std::string& Path, const std::string& Text) {
  fs::create_directories(fs::path(Path).parent_path());
  std::ofstream(Path, std::ios::binary) << Text;
}

std::optional<std::string> ReadTextFile(const std::string& Path) {
  std::ifstream Stream(Path, std::ios::binary);
  if (!Stream) return std::nullopt;
  std::ostringstream Text;
  Text << Stream.rdbuf();
  return Text.str();
}

void TEnvironment::Set(const std::string& Name, const std::optional<std::string>& Value) {
  // Only the first Set of a name records its old value, so setting a name twice still restores the
  // value from before the object.
  if (!Saved.count(Name)) {
    const char* Old = std::getenv(Name.c_str());
    Saved[Name] = Old ? std::optional<std::string>(Old) : std::nullopt;
  }
  if (Value)
    setenv(Name.c_str(), Value->c_str(), 1);
  else
    unsetenv(Name.c_str());
}

TEnvironment::~TEnvironment() {
  for (const auto& [Name, Value] : Saved) {
    if (Value)
      setenv(Name.c_str(), Value->c_str(), 1);
    else
      unsetenv(Name.c_str());
  }
}

std::string Quoted(const std::string& Text) {
  std::string Word = "'";
  // Each single quote becomes close-quote, escaped quote, reopen: it's becomes 'it'\''s'.
  for (char C : Text)
    Word += C == '\'' ? std::string("'\\''") : std::string(1, C);
  return Word + "'";
}

TToolRun RunProgram(const std::string& CommandLine, const std::string& ErrorFile) {
  const std::string Command = CommandLine + " 2>" + Quoted(ErrorFile);
  TToolRun Run;
  FILE* Pipe = popen(Command.c_str(), "r");
  // When the shell cannot be started, Run keeps Status -1 and empty Output and Errors.
  if (!Pipe) return Run;
  char Buffer[256];
  for (std::size_t Got; (Got = fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;)
    Run.Output.append(Buffer, Got);
  const int Status = pclose(Pipe);
  // A command ended by a signal has no exit status and gives -1.
  Run.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  // The error file is read only after pclose has waited for the command to finish.
  Run.Errors = ReadTextFile(ErrorFile).value_or("");
  return Run;
}
