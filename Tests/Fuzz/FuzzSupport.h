// FuzzSupport.h -- what the fuzz harnesses share: a scratch folder of this process for the files
// a harness hands to the game's own loaders, and a fresh error log per input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Fuzz {

// This process's scratch folder (made once under $TMPDIR, else /tmp, and removed at exit), ending
// with "/".
const std::string& ScratchFolder();

// Writes the input to the file Name in the scratch folder, replacing it, and returns its path.
std::string WriteScratch(const std::string& Name, const std::uint8_t* Data, std::size_t Size);

// The input as a string of its bytes.
std::string Bytes(const std::uint8_t* Data, std::size_t Size);

// Empties the error log and opens it again, so that the lines of one input never pile up over a
// run of millions.
void FreshErrorLog();

}  // namespace Fuzz
