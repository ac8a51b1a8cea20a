// PlatformTests.cpp -- the services every platform shares: files, folders, text conversion.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "NullPlatform.h"
#include "Platform.h"
#include "TestSupport.h"

namespace {

class PlatformFiles : public ::testing::Test {
 protected:
  TScratchFolder Scratch;
  std::string At(const std::string& Name) const { return Scratch.Path() + "/" + Name; }
};

TEST_F(PlatformFiles, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
  std::string Path = At("Game.ini");
  WriteTextFile(Path, std::string(10000, 'x'));
  EXPECT_EQ(Platform::WriteFileAtomic(Path, "short\n"), "");
  EXPECT_EQ(ReadTextFile(Path), "short\n");
  EXPECT_FALSE(Platform::FileExists(Path + ".tmp"));
  EXPECT_EQ(Platform::WriteFileAtomic(Path, ""), "");
  EXPECT_EQ(ReadTextFile(Path), "");
}

TEST_F(PlatformFiles, FailedAtomicWriteKeepsTheOldFileAndSaysWhy) {
  // Missing folder: the temporary file cannot be made.
  std::string Failure = Platform::WriteFileAtomic(At("missing/Game.ini"), "data");
  EXPECT_NE(Failure.find("missing/Game.ini.tmp"), std::string::npos) << Failure;

  // A folder in the file's place: the rename fails, the folder and its content stay.
  std::string Path = At("Error.log");
  WriteTextFile(Path + "/inside", "kept");
  Failure = Platform::WriteFileAtomic(Path, "lines\r\n");
  EXPECT_NE(Failure.find("cannot replace"), std::string::npos) << Failure;
  EXPECT_EQ(ReadTextFile(Path + "/inside"), "kept");
  EXPECT_FALSE(Platform::FileExists(Path + ".tmp"));
}

// Runs WriteFileAtomic(Path, Data) in a child process whose files may grow to at most Limit
// bytes, as on a full disk, and returns what it reported. The child sets itself up as a program
// on the platform does; without that, the first write past the limit would kill it (SIGXFSZ),
// which fails the test.
std::string WriteAtomicWithSizeLimit(const std::string& Path, const std::string& Data,
                                     rlim_t Limit) {
  int Pipe[2];
  if (pipe(Pipe) != 0) return "no pipe";
  const pid_t Child = fork();
  if (Child == 0) {
    close(Pipe[0]);
    Platform::TNullPlatform Host;
    const rlimit Size{Limit, Limit};
    if (setrlimit(RLIMIT_FSIZE, &Size) != 0) _exit(3);
    const std::string Failure = Platform::WriteFileAtomic(Path, Data);
    const bool Sent =
        write(Pipe[1], Failure.data(), Failure.size()) == static_cast<ssize_t>(Failure.size());
    _exit(Sent ? 0 : 4);
  }
  close(Pipe[1]);
  std::string Reported;
  char Buffer[256];
  for (ssize_t Count; (Count = read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
    Reported.append(Buffer, static_cast<std::size_t>(Count));
  close(Pipe[0]);
  int Status = 0;
  waitpid(Child, &Status, 0);
  if (WIFSIGNALED(Status)) return std::string("killed by ") + strsignal(WTERMSIG(Status));
  if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
    return "child failed with " + std::to_string(WEXITSTATUS(Status));
  return Reported;
}

TEST_F(PlatformFiles, AtomicWriteOnAFullDiskKeepsTheOldFileWhole) {
  const std::string Path = At("Players.sav");
  std::string Old;
  for (int I = 0; I < 3000; ++I)
    Old += static_cast<char>(I * 7);
  std::string New(10000, 'n');
  // Nothing fits; one byte fits; part of the new contents (more than the old file) fits.
  for (rlim_t Limit : {rlim_t(0), rlim_t(1), rlim_t(4096)}) {
    SCOPED_TRACE(Limit);
    WriteTextFile(Path, Old);
    const std::string Failure = WriteAtomicWithSizeLimit(Path, New, Limit);
    EXPECT_EQ(Failure, "cannot write " + Path + ".tmp: " + std::strerror(EFBIG));
    EXPECT_EQ(ReadTextFile(Path), Old);
    EXPECT_FALSE(Platform::FileExists(Path + ".tmp"));
  }
  // Room again: the next write goes through.
  EXPECT_EQ(WriteAtomicWithSizeLimit(Path, New, RLIM_INFINITY), "");
  EXPECT_EQ(ReadTextFile(Path), New);
  EXPECT_FALSE(Platform::FileExists(Path + ".tmp"));
}

TEST_F(PlatformFiles, ReadFileOnlyReadsRegularFiles) {
  WriteTextFile(At("a.bin"), std::string("\0\r\n\xff", 4));
  EXPECT_EQ(Platform::ReadFile(At("a.bin")), std::string("\0\r\n\xff", 4));
  EXPECT_FALSE(Platform::ReadFile(At("none")));
  EXPECT_FALSE(Platform::ReadFile(Scratch.Path()));
  EXPECT_FALSE(Platform::ReadFile(""));
}

TEST_F(PlatformFiles, FoldersAreCreatedMovedAndListed) {
  EXPECT_FALSE(Platform::CreateFolder(At("a/b")));  // one level only
  EXPECT_TRUE(Platform::CreateFolders(At("a/b/c/")));
  EXPECT_TRUE(Platform::FolderExists(At("a/b/c")));
  EXPECT_TRUE(Platform::CreateFolder(At("a/b")));  // already there
  WriteTextFile(At("a/file"), "");
  EXPECT_FALSE(Platform::CreateFolder(At("a/file")));
  EXPECT_FALSE(Platform::FolderExists(At("a/file")));
  EXPECT_TRUE(Platform::FileExists(At("a/file")));
  EXPECT_FALSE(Platform::FileExists(At("a")));

  Platform::CreateFolder(At("a/Zeta"));
  Platform::CreateFolder(At("a/Alpha"));
  EXPECT_EQ(Platform::SubFolders(At("a")), (std::vector<std::string>{"Alpha", "Zeta", "b"}));
  EXPECT_TRUE(Platform::SubFolders(At("nothing")).empty());

  EXPECT_TRUE(Platform::MoveFolder(At("a/b"), At("moved")));
  EXPECT_TRUE(Platform::FolderExists(At("moved/c")));
  EXPECT_FALSE(Platform::FolderExists(At("a/b")));
  EXPECT_FALSE(Platform::MoveFolder(At("a/Alpha"), At("moved")));  // never over a folder
  EXPECT_TRUE(Platform::FolderExists(At("a/Alpha")));

  EXPECT_TRUE(Platform::DeleteFile(At("a/file")));
  EXPECT_FALSE(Platform::DeleteFile(At("a/file")));
}

TEST(PlatformUserFolders, DataFolderFollowsXdgAndIsCreated) {
  TScratchFolder Home;
  TEnvironment Environment;
  Environment.Set("HOME", Home.Path());
  Environment.Set("XDG_DATA_HOME", std::nullopt);
  Platform::TNullPlatform Platform;
  EXPECT_EQ(Platform.UserDataFolder(), Home.Path() + "/.local/share");
  EXPECT_TRUE(Platform::FolderExists(Home.Path() + "/.local/share"));

  Environment.Set("XDG_DATA_HOME", Home.Path() + "/data/");
  EXPECT_EQ(Platform.UserDataFolder(), Home.Path() + "/data");
  Environment.Set("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
  EXPECT_EQ(Platform.UserDataFolder(), Home.Path() + "/.local/share");

  WriteTextFile(Home.Path() + "/blocked", "");
  Environment.Set("XDG_DATA_HOME", Home.Path() + "/blocked/data");
  EXPECT_EQ(Platform.UserDataFolder(), "");
}

TEST(PlatformUserFolders, DocumentsFolderFromUserDirs) {
  TScratchFolder Home;
  TEnvironment Environment;
  Environment.Set("HOME", Home.Path());
  Environment.Set("XDG_CONFIG_HOME", std::nullopt);
  Platform::TNullPlatform Platform;
  EXPECT_EQ(Platform.DocumentsFolder(), Home.Path() + "/Documents");
  WriteTextFile(Home.Path() + "/.config/user-dirs.dirs",
                "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                "XDG_DOCUMENTS_DIR=\"$HOME/Papiers/\"\n");
  EXPECT_EQ(Platform.DocumentsFolder(), Home.Path() + "/Papiers");
  EXPECT_FALSE(Platform.UserName().empty());
  EXPECT_LE(Platform.UserName().size(), 260u);
}

TEST(PlatformText, Utf8ToWindows1252) {
  struct TCase {
    std::string Utf8;
    std::string Cp1252;
  };
  const TCase Cases[] = {
      {"Plain ASCII 123", "Plain ASCII 123"},
      {"caf\xC3\xA9 \xC3\xBF", "caf\xE9 \xFF"},        // Latin-1 letters
      {"\xE2\x82\xAC 5 \xE2\x80\x94", "\x80 5 \x97"},  // euro sign, em dash
      {"\xC5\x93\xC5\xB8", "\x9C\x9F"},                // oe ligature, Y diaeresis
      {"\xE4\xB8\xAD|\xF0\x9F\x98\x80|", "||"},        // no such characters: dropped
      {"\xC2\x80|\xC2\x9F", "|"},                      // C1 controls have no code here
      {"bad \xC3 end \xFF\xFE", "bad  end "},          // broken sequences skipped
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Utf8);
    EXPECT_EQ(Platform::Utf8ToCp1252(Case.Utf8), Case.Cp1252);
  }
}

TEST(PlatformText, Windows1252RoundTrip) {
  std::string All;
  for (int Code = 1; Code < 256; ++Code)
    All += static_cast<char>(Code);
  std::string Back = Platform::Utf8ToCp1252(Platform::Cp1252ToUtf8(All));
  // The five codes Windows-1252 leaves undefined are dropped; everything else comes back.
  std::string Expected;
  for (char Code : All)
    if (Code != '\x81' && Code != '\x8D' && Code != '\x8F' && Code != '\x90' && Code != '\x9D')
      Expected += Code;
  EXPECT_EQ(Back, Expected);
  EXPECT_EQ(Platform::Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
}

TEST(PlatformKeys, LetterKeys) {
  EXPECT_EQ(Platform::LetterKey('a'), Platform::TKey::A);
  EXPECT_EQ(Platform::LetterKey('Z'), Platform::TKey::Z);
  EXPECT_EQ(Platform::LetterKey('q'), Platform::TKey::Q);
  for (char Other : {'@', '[', '`', '{', '1', ' '})
    EXPECT_EQ(Platform::LetterKey(Other), Platform::TKey::Count) << Other;
}

}  // namespace
