#include "decoder/body_inflater.hpp"

#include <string>

#include "model/unhandled_error.hpp"

namespace tarvik {
namespace {

std::string faultText(int status, const z_stream& stream) {
  switch (status) {
    case Z_NEED_DICT: return "custom dictionary needed";
    case Z_MEM_ERROR: return "out of memory";
    case Z_BUF_ERROR: return "premature end of compressed stream";
    default: return stream.msg != nullptr ? stream.msg : "data error";
  }
}

UnhandledError zlibError(const std::string& text) { return UnhandledError("Codec.Compression.Zlib: " + text); }

// The fault as it will be thrown to the readers; if even its message cannot
// be made, running out of memory is the fault.
std::exception_ptr zlibFault(int status, const z_stream& stream) noexcept {
  try {
    throw zlibError(faultText(status, stream));
  } catch (...) {
    return std::current_exception();
  }
}

}  // namespace

BodyInflater::BodyInflater(ChunkSource& file, std::unique_ptr<std::uint8_t[]> fileBuffer,
                           std::span<const std::uint8_t> firstInput, bool fileEnded)
    : file_(file), fileBuffer_(std::move(fileBuffer)), fileEnded_(fileEnded) {
  stream_.next_in = const_cast<Bytef*>(firstInput.data());  // zlib's input pointer is not const
  stream_.avail_in = static_cast<uInt>(firstInput.size());
  if (inflateInit(&stream_) != Z_OK) throw zlibError("out of memory");
}

BodyInflater::~BodyInflater() { inflateEnd(&stream_); }

void BodyInflater::readInput() {
  const std::size_t n = file_.read(std::span<std::uint8_t>(fileBuffer_.get(), kMaxChunkSize));
  if (n == 0) fileEnded_ = true;
  stream_.next_in = fileBuffer_.get();
  stream_.avail_in = static_cast<uInt>(n);
}

InflatedChunk BodyInflater::fill(std::span<std::uint8_t> out) noexcept {
  if (fault_ != nullptr) return InflatedChunk{0, false, fault_};
  if (streamEnded_) return InflatedChunk{0, true, nullptr};
  z_stream& z = stream_;
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  while (z.avail_out != 0) {
    // zlib holds back bits of input it has taken, and the rest of a match:
    // the input at hand is spent only once inflate can give nothing more.
    const int status = inflate(&z, Z_NO_FLUSH);
    if (status == Z_STREAM_END) {
      streamEnded_ = true;  // nothing after the stream is ever read
      break;
    }
    if (status != Z_OK && status != Z_BUF_ERROR) {
      fault_ = zlibFault(status, z);
      break;
    }
    if (z.avail_out == 0) break;
    // The input at hand is spent. What it gave goes to the readers first:
    // they may need no more, and the file may have no more to give yet.
    if (fileEnded_) {
      fault_ = zlibFault(Z_BUF_ERROR, z);
      break;
    }
    if (z.avail_out != out.size()) break;
    try {
      readInput();
    } catch (...) {
      // The file could not be read: like a zlib fault, this stops the
      // inflation after the bytes it has given so far.
      fault_ = std::current_exception();
      break;
    }
  }
  return InflatedChunk{out.size() - z.avail_out, streamEnded_, fault_};
}

}  // namespace tarvik
