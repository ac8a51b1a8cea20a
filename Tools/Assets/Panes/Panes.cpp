// Panes.cpp -- the three segment files every pane texture of one size shares: the atlas layout of
// one, two and four variants, each in its four looks. The pane pictures themselves are drawn by
// the other files of this folder.
#include <string>

#include "Kit/Iso.h"
#include "Kit/Output.h"

namespace Assets::Iso {

namespace {

void GenerateLayouts(TOutput& Output) {
  for (int Variants : {1, 2, 4})
    Output.SegmentFile("Pane" + std::to_string(Variants) + ".tsg", PaneCells(Variants));
}

const TGeneratorRegistration Registration("panes-layouts", &GenerateLayouts);

}  // namespace

}  // namespace Assets::Iso
