// IniTests.cpp -- tests of TIniFile: reading values, writing them back without losing anything
// the game does not use, and the text it produces.
#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Ini.h"

namespace {

// ---- Reading ----

TEST(IniReadTest, FindsKeysWhateverTheLineEndings) {
  struct Case {
    const char* Name;
    std::string Text;
  };
  // Each case spells the same two sections with a different line-ending style, so the lookups
  // below must find the same values whatever ends the lines. "mixed" also ends without a final
  // line break, so its last key is read from an unterminated line. "blank lines" puts empty lines
  // between a header and its key, and those must not end the section.
  const Case Cases[] = {
      {"LF", "[Video]\nMode=full\n[Audio]\nVolume=7\n"},
      {"CR LF", "[Video]\r\nMode=full\r\n[Audio]\r\nVolume=7\r\n"},
      {"CR", "[Video]\rMode=full\r[Audio]\rVolume=7\r"},
      {"mixed", "[Video]\r\nMode=full\r[Audio]\nVolume=7"},
      {"blank lines", "\r\n\r\n[Video]\r\rMode=full\n\n\r\n[Audio]\r\nVolume=7\n\n"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The file is rebuilt from the raw text for each case, so nothing carries over from one style
    // to the next.
    TIniFile Ini(C.Text);
    EXPECT_EQ(Ini.ReadString("Video", "Mode"), "full");
    EXPECT_EQ(Ini.ReadString("Audio", "Volume"), "7");
    // ReadInteger parses the same stored text that ReadString returns. The default of -1 would
    // only show up if the lookup or the parse failed.
    EXPECT_EQ(Ini.ReadInteger("Audio", "Volume", -1), 7);
    // A key belongs to the section it follows only.
    EXPECT_EQ(Ini.ReadString("Audio", "Mode"), std::nullopt);
    EXPECT_EQ(Ini.ReadString("Video", "Volume"), std::nullopt);
  }
}

TEST(IniReadTest, NamesIgnoreAsciiCaseAndValuesAreTrimmed) {
  // Blanks and tabs around the header name, the key and the value are dropped, but the blanks
  // inside "Hello   World" stay. Only the first '=' splits a line, so "Formula=a=b" has the value
  // "a=b".
  const TIniFile Ini(
      "  [ Audio ]  \n"
      "\t SfxVolume \t=\t  5  \t\n"
      "Title=  Hello   World  \n"
      "Formula=a=b\n"
      "Empty=\n"
      "Blanks=   \n"
      "[Grüße]\n"
      "Wert=1\n"
      "[Odd]\n"
      "Key@=at\n");
  struct Case {
    const char* Section;
    const char* Key;
    std::optional<std::string> Expected;
  };
  // "Empty" and "Blanks" give "" rather than std::nullopt, so a key that is present with no value
  // differs from an absent key. "Audi" and "SfxVolum" fail, so names match whole and never as a
  // prefix. "Key`" must fail because '@' and '`' differ by 32, just as 'A' and 'a' do, and a fold
  // applied to every byte would wrongly join them.
  const Case Cases[] = {
      {"Audio", "SfxVolume", "5"},
      {"AUDIO", "SFXVOLUME", "5"},
      {"audio", "sfxvolume", "5"},
      {"aUdIo", "SfXvOlUmE", "5"},
      {"Audio", "Title", "Hello   World"},
      {"Audio", "Formula", "a=b"},
      {"Audio", "Empty", ""},
      {"Audio", "Blanks", ""},
      {"Grüße", "Wert", "1"},
      {"GRüßE", "WERT", "1"},
      // Only A..Z fold: other letters and the neighbours of the ASCII letters do not.
      {"GRÜSSE", "Wert", std::nullopt},
      {"GRÜßE", "Wert", std::nullopt},
      {"Odd", "Key@", "at"},
      {"Odd", "Key`", std::nullopt},
      {"Odd", "KEY@", "at"},
      {"Audio", "Missing", std::nullopt},
      {"Missing", "SfxVolume", std::nullopt},
      {"Audi", "SfxVolume", std::nullopt},
      {"Audio", "SfxVolum", std::nullopt},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Section) + " / " + C.Key);
    EXPECT_EQ(Ini.ReadString(C.Section, C.Key), C.Expected);
  }
}

// "key=2" matches "Key" without regard to case, so it is a duplicate and loses to "Key=1". The
// repeated [A] header is the same section, and its Key=4 loses to the earlier line as well.
TEST(IniReadTest, FirstOfDuplicateKeysWins) {
  const TIniFile Ini(
      "[A]\n"
      "Key=1\n"
      "key=2\n"
      "[B]\n"
      "Key=3\n"
      "[A]\n"
      "Key=4\n");
  EXPECT_EQ(Ini.ReadInteger("A", "Key", 0), 1);
  EXPECT_EQ(Ini.ReadInteger("B", "Key", 0), 3);
}

TEST(IniReadTest, CommentsAndStrayLinesAreNotKeys) {
  // Lines starting with ';' or '#', even after blanks, are comments and hold no key. "=NoName" has
  // an empty name, so no key called "" exists. "just some words" has no '=' and is skipped.
  // "Early" stands before any header, so it belongs to no section and is not in [A].
  const TIniFile Ini(
      "Early=1\n"
      "[A]\n"
      "; Commented=1\n"
      "# Hashed=1\n"
      "  ; Indented=1\n"
      "=NoName\n"
      "just some words\n"
      "Real=2\n");
  EXPECT_EQ(Ini.ReadString("A", "; Commented"), std::nullopt);
  EXPECT_EQ(Ini.ReadString("A", "Commented"), std::nullopt);
  EXPECT_EQ(Ini.ReadString("A", "# Hashed"), std::nullopt);
  EXPECT_EQ(Ini.ReadString("A", "Hashed"), std::nullopt);
  EXPECT_EQ(Ini.ReadString("A", "Indented"), std::nullopt);
  EXPECT_EQ(Ini.ReadString("A", ""), std::nullopt);
  EXPECT_EQ(Ini.ReadString("A", "Early"), std::nullopt);
  EXPECT_EQ(Ini.ReadString("A", "Real"), "2");
}

TEST(IniReadTest, ReadIntegerAcceptsOnlyWholeDecimalNumbers) {
  struct Case {
    const char* Value;
    int Expected;  // the default is 77
  };
  // A trimmed value must be one optional sign followed only by decimal digits, and it must fit in
  // 32 bits. Leading zeros are fine, so "007" gives 7. The minimum is written as -2147483647 - 1
  // because the literal 2147483648 does not fit an int, so negating it would not give an int.
  const Case Cases[] = {
      {"0", 0},
      {"42", 42},
      {"-42", -42},
      {"+42", 42},
      {"  42  ", 42},
      {"\t-7\t", -7},
      {"007", 7},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      // Not numbers, or too large for 32 bits: the default.
      {"", 77},
      {"   ", 77},
      {"abc", 77},
      {"12x", 77},
      {"x12", 77},
      {"1.5", 77},
      {"1e3", 77},
      {"0x10", 77},
      {"1 2", 77},
      {"+", 77},
      {"-", 77},
      {"++5", 77},
      {"--5", 77},
      {"-+5", 77},
      {"2147483648", 77},
      {"-2147483649", 77},
      {"99999999999", 77},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string("value \"") + C.Value + "\"");
    // Each value gets a file of its own, "[S]\nK=<value>\n", so one case cannot affect another.
    const TIniFile Ini(std::string("[S]\nK=") + C.Value + "\n");
    EXPECT_EQ(Ini.ReadInteger("S", "K", 77), C.Expected);
  }
}

// A plus sign followed by a minus sign is not a number, whatever follows.
TEST(IniReadTest, ReadIntegerRejectsPlusMinus) {
  for (const char* Value : {"+-5", "+-0", "+-2147483648"}) {
    SCOPED_TRACE(std::string("value \"") + Value + "\"");
    const TIniFile Ini(std::string("[S]\nK=") + Value + "\n");
    EXPECT_EQ(Ini.ReadInteger("S", "K", 77), 77);
    // With a default of true the result stays true, which shows ReadBool fell back to its default
    // on an unparsable value. A default of false could not tell that apart from a zero.
    EXPECT_TRUE(Ini.ReadBool("S", "K", true));
  }
}

TEST(IniReadTest, AbsentKeyOrSectionReadsAsDefault) {
  const TIniFile Ini("[S]\nK=5\n");
  EXPECT_EQ(Ini.ReadInteger("S", "Other", -9), -9);
  EXPECT_EQ(Ini.ReadInteger("T", "K", 123), 123);
  EXPECT_TRUE(Ini.ReadBool("T", "K", true));
  EXPECT_FALSE(Ini.ReadBool("T", "K", false));
  // A default-constructed TIniFile holds no sections, so every read falls back to its default or
  // to std::nullopt.
  const TIniFile Empty;
  EXPECT_EQ(Empty.ReadInteger("S", "K", 4), 4);
  EXPECT_EQ(Empty.ReadString("S", "K"), std::nullopt);
}

TEST(IniReadTest, ReadBoolIsAnyIntegerElseTheDefault) {
  struct Case {
    const char* Value;
    bool WhenDefaultFalse;
    bool WhenDefaultTrue;
  };
  // ReadBool is true for any nonzero integer, such as "7" or "-1". It is false for zero in any
  // accepted spelling, such as " 0 " or "+0". Anything ReadInteger would reject, such as "yes" or
  // "0.0", gives the default.
  const Case Cases[] = {
      {"1", true, true},     {"0", false, false},  {"7", true, true},    {"-1", true, true},
      {" 0 ", false, false}, {"+0", false, false}, {"yes", false, true}, {"true", false, true},
      {"", false, true},     {"0.0", false, true}, {"1x", false, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string("value \"") + C.Value + "\"");
    const TIniFile Ini(std::string("[S]\nK=") + C.Value + "\n");
    // Reading with both defaults tells a parsed value, which is the same both times, from a
    // fallback, which follows the default.
    EXPECT_EQ(Ini.ReadBool("S", "K", false), C.WhenDefaultFalse);
    EXPECT_EQ(Ini.ReadBool("S", "K", true), C.WhenDefaultTrue);
  }
}

// ---- Text ----

TEST(IniTextTest, UnmodifiedFileComesBackWithLfEndings) {
  struct Case {
    const char* Name;
    std::string Input;
    std::string Expected;
  };
  // Text() writes each line back byte for byte, blanks and tabs included, and ends every line with
  // LF. Each CR LF pair, lone CR or lone LF ends exactly one line, so in "a\n\rb" the LF and the
  // CR are two ends, leaving an empty line between. An unterminated last line gains an LF, and an
  // empty file stays empty.
  const Case Cases[] = {
      {"empty", "", ""},
      {"LF", "; top\n\n[A]\nK = v \n  odd line\t\n", "; top\n\n[A]\nK = v \n  odd line\t\n"},
      {"CR LF", "; top\r\n\r\n[A]\r\nK=v\r\n", "; top\n\n[A]\nK=v\n"},
      {"CR", "; top\r\r[A]\rK=v\r", "; top\n\n[A]\nK=v\n"},
      {"two CRs are two lines", "a\r\rb\r\n", "a\n\nb\n"},
      {"LF then CR is two line ends", "a\n\rb\n", "a\n\nb\n"},
      {"last line unterminated", "[A]\r\nK=v", "[A]\nK=v\n"},
      {"only line ends", "\r\n\n\r", "\n\n\n"},
      {"trailing blank lines", "[A]\n\n\n", "[A]\n\n\n"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(TIniFile(C.Input).Text(), C.Expected);
  }
}

// ---- Writing ----

// A settings file with everything the game does not use around the keys it does.
const char* const kSample =
    "; written by hand\n"
    "Loose=before any section\n"
    "\n"
    "[RENDERER]\n"
    "FullScreen=1\n"
    "# keep this\n"
    "Gamma=2\n"
    "\n"
    "[AUDIO]\n"
    "SfxVolume=4\n"
    "MusicVolume=5\n"
    "\n"
    "\n"
    "[MODS]\n"
    "Enabled=yes\n";

TEST(IniWriteTest, EditsTheFileAsExpected) {
  struct Case {
    const char* Name;
    std::string Input;
    // Each Edit is a captureless lambda that converts to this function pointer, so the cases stay
    // plain aggregates.
    void (*Edit)(TIniFile&);
    std::string Expected;
  };
  // A new key goes after the last non-blank line of its section, ahead of trailing blank lines, so
  // the blanks between sections keep their place. A new section is appended after one blank line,
  // unless the file already ends in one.
  const Case Cases[] = {
      {"replace an existing value in place", kSample,
       [](TIniFile& Ini) { Ini.WriteInteger("AUDIO", "SfxVolume", 9); },
       "; written by hand\nLoose=before any section\n\n[RENDERER]\nFullScreen=1\n# keep this\n"
       "Gamma=2\n\n[AUDIO]\nSfxVolume=9\nMusicVolume=5\n\n\n[MODS]\nEnabled=yes\n"},
      {"add a key after the last non-blank line of its section", kSample,
       [](TIniFile& Ini) { Ini.WriteString("AUDIO", "Voice", "on"); },
       "; written by hand\nLoose=before any section\n\n[RENDERER]\nFullScreen=1\n# keep this\n"
       "Gamma=2\n\n[AUDIO]\nSfxVolume=4\nMusicVolume=5\nVoice=on\n\n\n[MODS]\nEnabled=yes\n"},
      {"add a key to the last section", kSample,
       [](TIniFile& Ini) { Ini.WriteInteger("MODS", "Count", -3); },
       "; written by hand\nLoose=before any section\n\n[RENDERER]\nFullScreen=1\n# keep this\n"
       "Gamma=2\n\n[AUDIO]\nSfxVolume=4\nMusicVolume=5\n\n\n[MODS]\nEnabled=yes\nCount=-3\n"},
      {"add a section at the end after a blank line", kSample,
       [](TIniFile& Ini) { Ini.WriteBool("GAME", "Deadline", true); },
       "; written by hand\nLoose=before any section\n\n[RENDERER]\nFullScreen=1\n# keep this\n"
       "Gamma=2\n\n[AUDIO]\nSfxVolume=4\nMusicVolume=5\n\n\n[MODS]\nEnabled=yes\n\n"
       "[GAME]\nDeadline=1\n"},
      {"a comment ending a section counts as its last line", "[A]\nX=1\n; note\n\n[B]\n",
       [](TIniFile& Ini) { Ini.WriteString("A", "Y", "2"); }, "[A]\nX=1\n; note\nY=2\n\n[B]\n"},
      {"section holding only blank lines", "[A]\n\n\n[B]\nZ=0\n",
       [](TIniFile& Ini) { Ini.WriteString("A", "Y", "2"); }, "[A]\nY=2\n\n\n[B]\nZ=0\n"},
      {"section at the end without keys", "[A]\n",
       [](TIniFile& Ini) { Ini.WriteString("A", "Y", "2"); }, "[A]\nY=2\n"},
      {"new section after a file already ending in a blank line", "[A]\nX=1\n\n",
       [](TIniFile& Ini) { Ini.WriteString("B", "Y", "2"); }, "[A]\nX=1\n\n[B]\nY=2\n"},
      {"second key of a new section goes into it", "[A]\nX=1\n",
       [](TIniFile& Ini) {
         // The first write appends [B] at the end, and the second finds that section and adds Z
         // after Y. The third adds W to [A], ahead of the blank line that the new section brought.
         Ini.WriteString("B", "Y", "2");
         Ini.WriteString("B", "Z", "3");
         Ini.WriteString("A", "W", "4");
       },
       "[A]\nX=1\nW=4\n\n[B]\nY=2\nZ=3\n"},
      {"first of duplicate keys is replaced", "[A]\nK=1\nK=2\n",
       [](TIniFile& Ini) { Ini.WriteInteger("A", "K", 9); }, "[A]\nK=9\nK=2\n"},
      {"a key before any section belongs to none", "K=1\n[A]\n",
       [](TIniFile& Ini) { Ini.WriteInteger("A", "K", 2); }, "K=1\n[A]\nK=2\n"},
      {"bools are 1 and 0", "[A]\nOn=yes\nOff=no\n",
       [](TIniFile& Ini) {
         // WriteBool stores 1 or 0, replacing the earlier "yes" and "no" texts.
         Ini.WriteBool("A", "On", true);
         Ini.WriteBool("A", "Off", false);
       },
       "[A]\nOn=1\nOff=0\n"},
      {"CR LF input comes out with LF", "[A]\r\nK=1\r\n; c\r\n\r\n[B]\r\n",
       [](TIniFile& Ini) { Ini.WriteInteger("A", "K", 2); }, "[A]\nK=2\n; c\n\n[B]\n"},
      {"erase a section between others", kSample, [](TIniFile& Ini) { Ini.EraseSection("AUDIO"); },
       "; written by hand\nLoose=before any section\n\n[RENDERER]\nFullScreen=1\n# keep this\n"
       "Gamma=2\n\n\n[MODS]\nEnabled=yes\n"},
      {"erase the last section", "[A]\nX=1\n\n[W]\nK=1\n",
       [](TIniFile& Ini) { Ini.EraseSection("W"); }, "[A]\nX=1\n"},
      {"erase the first section", "[W]\nK=1\n\n[A]\nX=1\n",
       [](TIniFile& Ini) { Ini.EraseSection("W"); }, "[A]\nX=1\n"},
      {"erase comments and keys inside", "[A]\nX=1\n\n[W]\n; mine\nK=1\n\n[B]\n",
       [](TIniFile& Ini) { Ini.EraseSection("W"); }, "[A]\nX=1\n\n[B]\n"},
      {"erase every section of the name", "[w]\nA=1\n\n[B]\nY=2\n\n[W]\nC=3\n",
       [](TIniFile& Ini) { Ini.EraseSection("W"); }, "[B]\nY=2\n"},
      {"erase an absent section", kSample, [](TIniFile& Ini) { Ini.EraseSection("NONE"); },
       kSample},
  };
  // The erase cases show the blank line before a last section, or after a first one, going with
  // it, so no stray blank is left at either end. EraseSection also removes every header matching
  // the name without regard to case, as the "[w]" and "[W]" pair shows.
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TIniFile Ini(C.Input);
    C.Edit(Ini);
    // Comparing the whole text means any change outside the edited lines fails the case, not just
    // a wrong value.
    EXPECT_EQ(Ini.Text(), C.Expected);
  }
}

TEST(IniWriteTest, NamesMatchWithoutRegardToCase) {
  TIniFile Ini("[audio]\nsfxvolume=3\n");
  Ini.WriteInteger("AUDIO", "SfxVolume", 5);
  const std::string Text = Ini.Text();
  // The existing line was replaced: no second section and no second key.
  EXPECT_EQ(Text.find("[AUDIO]"), std::string::npos) << Text;
  // The text must still start with the lower-case "[audio]" header. Together with exactly two LFs,
  // this proves the existing line was rewritten under its own spelling.
  EXPECT_EQ(Text.rfind("[audio]\n", 0), 0u) << Text;
  EXPECT_EQ(std::count(Text.begin(), Text.end(), '\n'), 2) << Text;
  EXPECT_EQ(TIniFile(Text).ReadInteger("audio", "sfxvolume", 0), 5);
}

TEST(IniWriteTest, WrittenValuesReadBack) {
  TIniFile Ini;
  Ini.WriteInteger("AUDIO", "SfxVolume", -2147483647 - 1);
  Ini.WriteInteger("AUDIO", "MusicVolume", 2147483647);
  Ini.WriteBool("RENDERER", "FullScreen", false);
  Ini.WriteString("GAME", "Player", "Ana Sol");
  // This writes to a key that already holds the minimum integer, so the later write replaces that
  // value and reads back as 3.
  Ini.WriteString("AUDIO", "SfxVolume", "3");
  const TIniFile Again(Ini.Text());
  EXPECT_EQ(Again.ReadInteger("AUDIO", "SfxVolume", 0), 3);
  EXPECT_EQ(Again.ReadInteger("AUDIO", "MusicVolume", 0), 2147483647);
  EXPECT_FALSE(Again.ReadBool("RENDERER", "FullScreen", true));
  EXPECT_EQ(Again.ReadString("GAME", "Player"), "Ana Sol");
  const std::string Text = Ini.Text();
  // Each of "[AUDIO]" and "SfxVolume" occurs once, because later writes reuse the section and the
  // key made by the first write.
  EXPECT_EQ(Text.find("[AUDIO]"), Text.rfind("[AUDIO]")) << Text;
  EXPECT_EQ(Text.find("SfxVolume"), Text.rfind("SfxVolume")) << Text;
  // The assertion stops the test here, so Text.back() is never called on an empty string.
  ASSERT_FALSE(Text.empty());
  EXPECT_EQ(Text.back(), '\n');
  EXPECT_EQ(Text.find('\r'), std::string::npos);
}

}  // namespace
