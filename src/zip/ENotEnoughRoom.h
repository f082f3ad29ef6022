// Raised by the zip writer when the archive does not take a whole write
// (a full disk): "Not enough room to write archive".
#pragma once

#include "ZipExceptions.h"

namespace brelune::zip {

class ENotEnoughRoom : public EZipError {
 public:
  ENotEnoughRoom();
};

}  // namespace brelune::zip
