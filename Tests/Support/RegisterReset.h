// RegisterReset.h -- the settings record held for the length of a test, so that no test sees
// what another left in it. Header only; a program using it links the Base library.
#pragma once

#include "Register.h"

// Sets the settings record for a test on construction and puts it in order again on destruction.
// Declare it before the members and objects that read the record, so it outlives them. Owns the
// copy of the record it found.
class TRegisterReset {
 public:
  // What the record is while the helper lives, and what it is once the helper goes.
  enum class TMode {
    Fresh,         // as at program start now, and again at the end
    FreshRestore,  // as at program start now, the record found put back at the end
    Restore,       // left as found now, the record found put back at the end
  };

  explicit TRegisterReset(TMode Mode = TMode::Fresh) : Mode(Mode), Found(Register) {
    if (Mode != TMode::Restore) Register = TRegister{};
  }
  ~TRegisterReset() { Register = Mode == TMode::Fresh ? TRegister{} : Found; }
  TRegisterReset(const TRegisterReset&) = delete;
  TRegisterReset& operator=(const TRegisterReset&) = delete;

 private:
  TMode Mode;
  TRegister Found;
};
