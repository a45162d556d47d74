#include "decoder/field_readers.hpp"

namespace tarvik {
namespace {

constexpr std::uint8_t kCustomStadium = 255;

}  // namespace

Result<DeferredStadium> parseStadium(ByteReader& in) {
  auto byte = in.byte();
  if (!byte.ok()) return byte.failure();
  if (byte.value() == kCustomStadium) return in.failHere(FailureKind::CustomStadium);
  return DeferredStadium{byte.value()};
}

Result<Mask> parseMask(ByteReader& in) {
  auto value = in.word32();
  if (!value.ok()) return value.failure();
  return Mask{value.value()};
}

}  // namespace tarvik
