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

}  // namespace tarvik
