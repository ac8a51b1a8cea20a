// GlyphsTests.cpp -- the fonts' character codes: every pictogram of a font on a code of its own,
// below the text and off the layout codes, and the numbered pictograms where the texts look.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Glyphs.h"

namespace {

// The codes a font draws a picture on: the default font's pictograms, or the icon font's, which
// replace the default ones on the arrows and the upgrade marks.
std::vector<int> DefaultFontPictures() {
  std::vector<int> Codes = {Glyph::Money,
                            Glyph::Wood,
                            Glyph::Stone,
                            Glyph::Workers,
                            Glyph::MarkEnough,
                            Glyph::MarkNotEnough,
                            Glyph::MarkMissingService,
                            Glyph::Happy,
                            Glyph::Unhappy,
                            Glyph::License,
                            Glyph::House,
                            Glyph::Clock,
                            Glyph::Goals,
                            Glyph::Star,
                            Glyph::Trophy,
                            Glyph::Residents,
                            Glyph::Religion,
                            Glyph::Commerce,
                            Glyph::Healthcare,
                            Glyph::Culture,
                            Glyph::GoalBullet};
  for (int N = 1; N <= Glyph::ServiceCount; ++N)
    Codes.push_back(Glyph::Service(N));
  return Codes;
}

std::vector<int> IconFontOwnPictures() {
  std::vector<int> Codes = {Glyph::ArrowLeft, Glyph::ArrowRight};
  for (int N = 1; N <= Glyph::UpgradeMarkCount; ++N)
    Codes.push_back(Glyph::UpgradeMark(N));
  return Codes;
}

TEST(Glyphs, EachFontPictureHasACodeOfItsOwnBelowTheText) {
  const std::set<int> Layout = {Glyph::End, Glyph::Overlay, Glyph::LineBreak};
  for (const std::vector<int>& Font : {DefaultFontPictures(), IconFontOwnPictures()}) {
    std::set<int> Seen;
    for (int Code : Font) {
      EXPECT_GT(Code, 0) << Code;
      EXPECT_LT(Code, Glyph::FirstText) << Code;
      EXPECT_EQ(Layout.count(Code), 0u) << Code;
      EXPECT_TRUE(Seen.insert(Code).second) << "code " << Code << " holds two pictures";
    }
  }
}

TEST(Glyphs, LayoutCodesAndTextBounds) {
  EXPECT_EQ(Glyph::Count, 256);
  EXPECT_EQ(Glyph::FirstText, ' ');
  EXPECT_EQ(Glyph::Space, ' ');
  EXPECT_EQ(Glyph::Overlay, '\b');
  EXPECT_EQ(Glyph::LineBreak, '\r');
}

// Service N's pictogram and upgrade N's mark share code 13 + N, right after the line break; in the
// default font the clock follows the last service.
TEST(Glyphs, NumberedPicturesFollowTheLineBreak) {
  struct TCase {
    int N;
    int Code;
  };
  for (const TCase& Case : {TCase{1, 14}, TCase{5, 18}, TCase{8, 21}, TCase{13, 26}}) {
    EXPECT_EQ(Glyph::UpgradeMark(Case.N), Case.Code) << Case.N;
    if (Case.N <= Glyph::ServiceCount) {
      EXPECT_EQ(Glyph::Service(Case.N), Case.Code) << Case.N;
    }
  }
  EXPECT_EQ(Glyph::Service(Glyph::ServiceCount) + 1, Glyph::Clock);
}

}  // namespace
