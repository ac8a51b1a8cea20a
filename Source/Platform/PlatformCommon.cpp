// PlatformCommon.cpp -- the services every platform shares: files, folders and the user's folders.
#include <dirent.h>    // SubFolders
#include <fcntl.h>     // open for the temporary file of WriteFileAtomic
#include <pwd.h>       // home folder and user name from the password database
#include <signal.h>    // SIGXFSZ ignored, so that writes past the file-size limit fail with EFBIG
#include <sys/stat.h>  // stat, mkdir
#include <unistd.h>    // readlink, write, fsync, getuid

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Platform.h"

namespace Platform {

namespace {

// An unset variable and one set to the empty string both come back empty, and every caller treats
// both as missing.
std::string EnvironmentValue(const char* Name) {
  const char* Value = std::getenv(Name);
  return Value ? std::string(Value) : std::string();
}

// $HOME wins when set; otherwise the password database entry of the real user id is used, and the
// result is empty when neither gives a folder.
std::string HomeFolder() {
  std::string Home = EnvironmentValue("HOME");
  if (!Home.empty()) return Home;
  if (const passwd* Entry = getpwuid(getuid()); Entry && Entry->pw_dir) return Entry->pw_dir;
  return {};
}

// A lone "/" is kept so the root stays a path: "///" becomes "/", and "a/b//" becomes "a/b".
std::string WithoutTrailingSlashes(std::string Path) {
  while (Path.size() > 1 && Path.back() == '/')
    Path.pop_back();
  return Path;
}

// The XDG documents folder from user-dirs.dirs: a line XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string DocumentsFromUserDirs(const std::string& Home) {
  // A relative XDG_CONFIG_HOME is ignored like an unset one, falling back to Home + "/.config".
  std::string ConfigHome = EnvironmentValue("XDG_CONFIG_HOME");
  if (ConfigHome.empty() || ConfigHome[0] != '/') ConfigHome = Home + "/.config";
  std::optional<std::string> Text = ReadFile(ConfigHome + "/user-dirs.dirs");
  if (!Text) return {};
  std::istringstream Lines(*Text);
  const std::string Key = "XDG_DOCUMENTS_DIR=";
  for (std::string Line; std::getline(Lines, Line);) {
    // Only lines that begin exactly with the key count, so indented lines and lines starting with
    // '#' are skipped.
    if (Line.compare(0, Key.size(), Key) != 0) continue;
    std::string Value = Line.substr(Key.size());
    if (Value.size() >= 2 && Value.front() == '"' && Value.back() == '"')
      Value = Value.substr(1, Value.size() - 2);
    // Only a leading $HOME is expanded: "$HOME/Documents" becomes Home + "/Documents".
    if (Value.compare(0, 5, "$HOME") == 0) Value = Home + Value.substr(5);
    // The first absolute value wins; a relative one is skipped and later lines are still tried.
    if (!Value.empty() && Value[0] == '/') return WithoutTrailingSlashes(Value);
  }
  return {};
}

}  // namespace

// Windows-1252 code points 0x80..0x9F that are not the same as Unicode's; 0 where undefined.
static const std::array<std::uint16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

namespace {

// Length of the UTF-8 sequence at Text[At], or 0 when no valid sequence starts there.
std::size_t Utf8SequenceLength(const std::string& Text, std::size_t At) {
  // The lead byte picks the length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3 and
  // 11110xxx gives 4. A continuation byte (10xxxxxx) or 0xF8 and above gives 0.
  unsigned char Lead = static_cast<unsigned char>(Text[At]);
  std::size_t Length = Lead < 0x80           ? 1
                       : (Lead >> 5) == 0x06 ? 2
                       : (Lead >> 4) == 0x0E ? 3
                       : (Lead >> 3) == 0x1E ? 4
                                             : 0;
  // A sequence cut off by the end of the text is rejected, and each byte after the lead must be a
  // continuation byte.
  if (Length == 0 || At + Length > Text.size()) return 0;
  for (std::size_t K = 1; K < Length; ++K)
    if ((static_cast<unsigned char>(Text[At + K]) & 0xC0) != 0x80) return 0;
  return Length;
}

}  // namespace

std::string Utf8ToCp1252(const std::string& Text) {
  std::string Result;
  for (std::size_t I = 0; I < Text.size();) {
    std::size_t Length = Utf8SequenceLength(Text, I);
    if (Length == 0) {
      ++I;  // a broken sequence: skip the byte
      continue;
    }
    unsigned char Lead = static_cast<unsigned char>(Text[I]);
    // The mask keeps the lead's payload bits: 0x7F >> 2 = 0x1F for two bytes. For "é" (C3 A9),
    // 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    std::uint32_t Code = Length == 1 ? Lead : Lead & (0x7F >> Length);
    for (std::size_t K = 1; K < Length; ++K)
      Code = (Code << 6) | (static_cast<unsigned char>(Text[I + K]) & 0x3F);
    I += Length;
    // Code points below 0x80 and from 0xA0 to 0xFF have the same value in Windows-1252, so they
    // are stored as that byte.
    if (Code < 0x80 || (Code >= 0xA0 && Code <= 0xFF)) {
      Result += static_cast<char>(Code);
      continue;
    }
    // A linear search of the table turns U+20AC into byte 0x80. A code point with no entry adds
    // nothing, so it is dropped.
    for (std::size_t K = 0; K < kCp1252High.size(); ++K)
      if (kCp1252High[K] != 0 && kCp1252High[K] == Code) Result += static_cast<char>(0x80 + K);
  }
  return Result;
}

std::string Cp1252ToUtf8(const std::string& Text) {
  std::string Result;
  for (char Byte : Text) {
    std::uint32_t Code = static_cast<unsigned char>(Byte);
    // Bytes 0x80..0x9F take their code point from the table. Undefined ones, and a zero byte,
    // leave Code at 0 and are skipped below.
    if (Code >= 0x80 && Code < 0xA0) Code = kCp1252High[Code - 0x80];
    if (Code == 0) continue;
    if (Code < 0x80) {
      Result += static_cast<char>(Code);
    } else if (Code < 0x800) {
      Result += static_cast<char>(0xC0 | (Code >> 6));
      Result += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
      Result += static_cast<char>(0xE0 | (Code >> 12));
      Result += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
      Result += static_cast<char>(0x80 | (Code & 0x3F));
    }
  }
  return Result;
}

TKey LetterKey(char Letter) {
  // Lower case is folded to upper case first.
  if (Letter >= 'a' && Letter <= 'z') Letter = static_cast<char>(Letter - 'a' + 'A');
  if (Letter < 'A' || Letter > 'Z') return TKey::Count;
  // This relies on A..Z being declared in order in TKey; for example, 'c' gives TKey::A + 2.
  return static_cast<TKey>(static_cast<int>(TKey::A) + (Letter - 'A'));
}

TPlatform::TPlatform() {
  // By default the process is killed when a write goes past RLIMIT_FSIZE; ignored, the write
  // fails with EFBIG and the writer reports it like any full disk, keeping the old file.
  signal(SIGXFSZ, SIG_IGN);
}

std::string TPlatform::ProgramPath() {
  char Buffer[4096];
  // readlink writes no terminator, and one byte is left spare. An error (-1) or an empty result
  // gives an empty path.
  ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
  if (Length <= 0) return {};
  return std::string(Buffer, static_cast<std::size_t>(Length));
}

std::string TPlatform::UserDataFolder() {
  std::string Folder = EnvironmentValue("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored like an unset one.
  if (Folder.empty() || Folder[0] != '/') {
    std::string Home = HomeFolder();
    if (Home.empty()) return {};
    Folder = Home + "/.local/share";
  }
  Folder = WithoutTrailingSlashes(Folder);
  // The folder is returned only when it exists afterwards, so a failure to create it gives an
  // empty string.
  return CreateFolders(Folder) ? Folder : std::string();
}

std::string TPlatform::DocumentsFolder() {
  std::string Home = HomeFolder();
  if (Home.empty()) return {};
  std::string Documents = DocumentsFromUserDirs(Home);
  // The fallback Home/Documents is neither created nor checked for existence.
  return Documents.empty() ? WithoutTrailingSlashes(Home) + "/Documents" : Documents;
}

std::string TPlatform::UserName() {
  std::string Name;
  // The password database name comes first, then $USER. The result is cut to 260 bytes.
  if (const passwd* Entry = getpwuid(getuid()); Entry && Entry->pw_name) Name = Entry->pw_name;
  if (Name.empty()) Name = EnvironmentValue("USER");
  if (Name.size() > 260) Name.resize(260);
  return Name;
}

bool FolderExists(const std::string& Path) {
  struct stat Info {};
  // stat follows symbolic links, so a link to a folder counts as a folder.
  return !Path.empty() && stat(Path.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

bool FileExists(const std::string& Path) {
  struct stat Info {};
  return !Path.empty() && stat(Path.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

bool CreateFolder(const std::string& Path) {
  if (Path.empty()) return false;
  // When mkdir fails, for instance because the path already exists, the result is still true if a
  // folder stands there.
  if (mkdir(Path.c_str(), 0755) == 0) return true;
  return FolderExists(Path);
}

// Parents are created first by recursion. For "/a/b/c", the calls reach "/a", whose slash at index
// 0 ends the recursion. A relative "a/b" ends at "a".
bool CreateFolders(const std::string& Path) {
  std::string Folder = WithoutTrailingSlashes(Path);
  if (Folder.empty()) return false;
  if (FolderExists(Folder)) return true;
  std::size_t Slash = Folder.find_last_of('/');
  if (Slash != std::string::npos && Slash > 0 && !CreateFolders(Folder.substr(0, Slash)))
    return false;
  return CreateFolder(Folder);
}

bool MoveFolder(const std::string& From, const std::string& To) {
  // An existing target makes it refuse, so nothing is ever replaced or merged.
  if (!FolderExists(From) || FolderExists(To)) return false;
  return std::rename(WithoutTrailingSlashes(From).c_str(), WithoutTrailingSlashes(To).c_str()) == 0;
}

bool DeleteFile(const std::string& Path) {
  return !Path.empty() && unlink(Path.c_str()) == 0;
}

// std::rename replaces an existing To in one step when both names are on the same file system.
bool RenameFile(const std::string& From, const std::string& To) {
  return !From.empty() && !To.empty() && std::rename(From.c_str(), To.c_str()) == 0;
}

std::string AtomicTemporaryPath(const std::string& Path) {
  // The temporary file sits in the same folder as Path, so the final rename stays on one file
  // system.
  return Path + ".tmp";
}

std::optional<std::string> ReadFile(const std::string& Path) {
  // Checking FileExists first makes a folder or a missing file give nullopt; an empty file gives
  // an empty string.
  if (!FileExists(Path)) return std::nullopt;
  std::ifstream Stream(Path, std::ios::binary);
  if (!Stream) return std::nullopt;
  std::ostringstream Contents;
  Contents << Stream.rdbuf();
  if (Stream.bad()) return std::nullopt;
  return Contents.str();
}

std::string WriteFileAtomic(const std::string& Path, const std::string& Data) {
  std::string Temporary = AtomicTemporaryPath(Path);
  // O_TRUNC makes a temporary file left by a crash start over empty.
  int File = open(Temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (File < 0) return "cannot create " + Temporary + ": " + std::strerror(errno);
  std::size_t Written = 0;
  while (Written < Data.size()) {
    ssize_t Count = write(File, Data.data() + Written, Data.size() - Written);
    // A write interrupted by a signal is retried; any other error, or a zero count, discards the
    // temporary file.
    if (Count < 0 && errno == EINTR) continue;
    if (Count <= 0) {
      std::string Reason = std::strerror(errno);
      close(File);
      unlink(Temporary.c_str());
      return "cannot write " + Temporary + ": " + Reason;
    }
    Written += static_cast<std::size_t>(Count);
  }
  // fsync's errno is kept before close can overwrite it, and that error is the one reported when
  // fsync failed.
  bool Flushed = fsync(File) == 0;
  int FlushError = errno;
  bool Closed = close(File) == 0;
  if (!Flushed || !Closed) {
    std::string Reason = std::strerror(Flushed ? errno : FlushError);
    unlink(Temporary.c_str());
    return "cannot flush " + Temporary + ": " + Reason;
  }
  // When the rename fails, the old file is untouched and the temporary one is removed.
  if (std::rename(Temporary.c_str(), Path.c_str()) != 0) {
    std::string Reason = std::strerror(errno);
    unlink(Temporary.c_str());
    return "cannot replace " + Path + ": " + Reason;
  }
  // The rename itself reaches the disk only with its folder; a failure here leaves the new
  // contents in place, so it is not reported.
  const std::string::size_type Slash = Path.rfind('/');
  // The folder keeps its trailing slash: "/a/b.txt" gives "/a/", "/x" gives "/", and a bare name
  // gives ".".
  const std::string Folder = Slash == std::string::npos ? "." : Path.substr(0, Slash + 1);
  if (int Directory = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); Directory >= 0) {
    fsync(Directory);
    close(Directory);
  }
  return {};
}

std::vector<std::string> SubFolders(const std::string& Path) {
  std::vector<std::string> Names;
  DIR* Folder = opendir(Path.c_str());
  if (!Folder) return Names;
  // Base ends in a slash, so that Base + Name forms the entry's path.
  std::string Base = Path.empty() || Path.back() == '/' ? Path : Path + "/";
  while (const dirent* Entry = readdir(Folder)) {
    std::string Name = Entry->d_name;
    if (Name == "." || Name == "..") continue;
    // FolderExists follows symbolic links, so links to folders are listed too; files and broken
    // links are left out.
    if (FolderExists(Base + Name)) Names.push_back(Name);
  }
  closedir(Folder);
  // std::sort orders the names byte by byte, so upper case sorts before lower case.
  std::sort(Names.begin(), Names.end());
  return Names;
}

}  // namespace Platform
