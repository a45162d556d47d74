// The floor the whole-process figures are set beside: a program that does
// nothing but inflate a replay's body. It reads the file as the tool does,
// in buffers of the tool's chunk size, skips the 12-byte head, inflates the
// rest with zlib into a buffer of the same size (zlib writes every byte, so
// nothing can be left out), throws the bytes away and prints how many there
// were. Written as C is, so that it does not load the C++ library: its
// start-up is the least a program can have.
//
//   bare_inflate FILE

#include <zlib.h>

#include <cstdio>

namespace {

constexpr unsigned kBufferSize = 32760;  // the tool's chunk size
constexpr unsigned kHeadSize = 12;

unsigned char input[kBufferSize];
unsigned char output[kBufferSize];

// Returns the inflated size, or -1 on a read or zlib fault.
long long inflateBody(std::FILE* file) {
  if (std::fread(input, 1, kHeadSize, file) != kHeadSize) return -1;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return -1;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    if (stream.avail_in == 0) {
      stream.avail_in = static_cast<uInt>(std::fread(input, 1, kBufferSize, file));
      stream.next_in = input;
      if (stream.avail_in == 0) break;
    }
    stream.next_out = output;
    stream.avail_out = kBufferSize;
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
  }
  const long long total = status == Z_STREAM_END ? static_cast<long long>(stream.total_out) : -1;
  inflateEnd(&stream);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "%s: cannot open %s\n", argv[0], argv[1]);
    return 1;
  }
  const long long size = inflateBody(file);
  std::fclose(file);
  if (size < 0) {
    std::fprintf(stderr, "%s: %s is not a replay with a whole zlib body\n", argv[0], argv[1]);
    return 1;
  }
  std::printf("%lld\n", size);
  return 0;
}
