/*
 * Gives the full-disk write error its fixed message through EZipError.
 */
#include "ENotEnoughRoom.h"

namespace brelune::zip {

ENotEnoughRoom::ENotEnoughRoom() : EZipError("Not enough room to write archive") {}

}  // namespace brelune::zip
