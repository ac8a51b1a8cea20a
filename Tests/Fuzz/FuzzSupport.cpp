// FuzzSupport.cpp -- the scratch folder and the error log of the fuzz harnesses.
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "Register.h"

namespace Fuzz {

namespace {

// Removes the scratch folder when the process ends normally.
struct TScratch {
  // Always ends with "/", so callers build a path by appending a file name.
  std::string Folder;
  TScratch() {
    const char* Base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp rewrites the six X's in place, which is why Pattern
    // is a mutable std::string passed through data().
    std::string Pattern = std::string(Base && *Base ? Base : "/tmp") + "/calvora-fuzz-XXXXXX";
    if (!::mkdtemp(Pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    Folder = Pattern + "/";
  }
  ~TScratch() {
    // The error_code overload of remove_all reports failure instead of throwing, so this
    // destructor, which runs at exit, never throws.
    std::error_code Ignored;
    std::filesystem::remove_all(Folder, Ignored);
  }
};

}  // namespace

const std::string& ScratchFolder() {
  // A function-local static: the folder is made on the first call, whichever harness calls first,
  // and removed by the destructor when the process ends normally.
  static const TScratch Scratch;
  return Scratch.Folder;
}

std::string WriteScratch(const std::string& Name, const std::uint8_t* Data, std::size_t Size) {
  const std::string Path = ScratchFolder() + Name;
  std::FILE* File = std::fopen(Path.c_str(), "wb");
  if (!File) throw std::runtime_error("cannot write " + Path);
  // An empty input writes nothing, and "wb" has already truncated any earlier file of that name,
  // so the file ends up empty.
  if (Size > 0 && std::fwrite(Data, 1, Size, File) != Size) {
    std::fclose(File);
    throw std::runtime_error("cannot write " + Path);
  }
  std::fclose(File);
  return Path;
}

std::string Bytes(const std::uint8_t* Data, std::size_t Size) {
  // When Size is 0, Data is not read at all.
  return Size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(Data), Size);
}

void FreshErrorLog() {
  ErrorLog.Free();
  ErrorLog.Create();
}

}  // namespace Fuzz
