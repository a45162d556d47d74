#include "decoder/replay_input.hpp"

#include <zlib.h>

#include <algorithm>

#include "model/unhandled_error.hpp"

namespace tarvik {

struct ReplayInput::Inflater {
  z_stream stream{};
  bool initialised = false;
};

namespace {

std::string faultText(int status, const z_stream& stream) {
  switch (status) {
    case Z_NEED_DICT: return "custom dictionary needed";
    case Z_MEM_ERROR: return "out of memory";
    case Z_BUF_ERROR: return "premature end of compressed stream";
    default: return stream.msg != nullptr ? stream.msg : "data error";
  }
}

}  // namespace

ReplayInput::ReplayInput(ChunkSource& file, std::size_t inflatedChunkSize)
    : file_(file),
      fileBuffer_(std::make_unique_for_overwrite<std::uint8_t[]>(kMaxChunkSize)),
      inflatedChunkSize_(std::clamp<std::size_t>(inflatedChunkSize, 1, kMaxChunkSize)),
      inflater_(std::make_unique<Inflater>()) {}

ReplayInput::~ReplayInput() {
  if (inflater_->initialised) inflateEnd(&inflater_->stream);
}

std::span<const std::uint8_t> ReplayInput::nextRaw() {
  if (fileEnded_) return {};
  const std::size_t n = file_.read(std::span<std::uint8_t>(fileBuffer_.get(), kMaxChunkSize));
  if (n == 0) fileEnded_ = true;
  return {fileBuffer_.get(), n};
}

void ReplayInput::beginInflation(std::span<const std::uint8_t> unread) {
  z_stream& z = inflater_->stream;
  z.next_in = const_cast<Bytef*>(unread.data());  // zlib's input pointer is not const
  z.avail_in = static_cast<uInt>(unread.size());
  if (inflateInit(&z) != Z_OK) throw UnhandledError("Codec.Compression.Zlib: out of memory");
  inflater_->initialised = true;
  inflated_ = std::make_unique_for_overwrite<std::uint8_t[]>(inflatedChunkSize_);
}

void ReplayInput::fillInput() {
  z_stream& z = inflater_->stream;
  const std::span<const std::uint8_t> raw = nextRaw();
  z.next_in = const_cast<Bytef*>(raw.data());  // zlib's input pointer is not const
  z.avail_in = static_cast<uInt>(raw.size());
}

void ReplayInput::raise() const { throw UnhandledError("Codec.Compression.Zlib: " + fault_); }

std::span<const std::uint8_t> ReplayInput::nextInflated() {
  if (!fault_.empty()) raise();
  if (streamEnded_) return {};
  z_stream& z = inflater_->stream;
  z.next_out = inflated_.get();
  z.avail_out = static_cast<uInt>(inflatedChunkSize_);
  while (z.avail_out != 0) {
    if (z.avail_in == 0 && !fileEnded_) fillInput();
    const int status = inflate(&z, Z_NO_FLUSH);
    if (status == Z_STREAM_END) {
      streamEnded_ = true;  // nothing after the stream is ever read
      break;
    }
    if (status == Z_OK) continue;
    // No progress without more input: read on, unless the file has ended.
    if (status == Z_BUF_ERROR && z.avail_in == 0 && !fileEnded_) continue;
    fault_ = faultText(status, z);
    break;
  }
  const std::size_t produced = inflatedChunkSize_ - z.avail_out;
  if (produced == 0 && !fault_.empty()) raise();
  return {inflated_.get(), produced};
}

}  // namespace tarvik
