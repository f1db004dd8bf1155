#include "engine/render/ImageFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

// Static so that no other module's copy of stb clashes with this one at link time.
#include "engine/data/ContentFile.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
// The content holds PNG only. stb_image's other decoders misread damaged files (fuzzing found a
// write past a JPEG Huffman table and an int overflow in PNM sizes, and a Targa has no signature,
// so any bytes may read as a huge one); they are left out.
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// The stb callback cannot return an error; a short write sets the stream's error flag, which
// SavePng tests with ferror.
void WriteToFile(void* context, void* data, int size) {
  auto* file = static_cast<std::FILE*>(context);
  std::fwrite(data, 1, static_cast<std::size_t>(size), file);
}

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Checks a PNG's chunk list before stb_image sees it, which fuzzing showed to be needed twice:
// stb_image hands memcpy a null buffer (with a length of 0) for a PNG whose first data chunk is
// empty, which is undefined behaviour, and it reserves memory for a chunk's stated length before
// reading it, gigabytes for a few damaged bytes. Empty data chunks carry nothing and are left out;
// a chunk that runs past the end of the file (its data or just its checksum) is refused. Bytes that are no PNG pass
// unchanged for the decoder to refuse. False with why filled on a refusal.
bool PreparePng(std::string& bytes, std::string& why) {
  static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
  if (bytes.compare(0, kSignature.size(), kSignature) != 0) return true;
  std::string out = bytes.substr(0, kSignature.size());
  std::size_t at = kSignature.size();
  while (at < bytes.size()) {
    if (bytes.size() - at < 12) {  // length, type, checksum
      why = fmt::format("damaged PNG: the file ends inside the chunk at byte {}", at);
      return false;
    }
    const std::uint32_t length = BigEndian32(bytes, at);
    if (length > bytes.size() - at - 12) {
      why = fmt::format("damaged PNG: the chunk at byte {} claims {} bytes, more than the file holds", at, length);
      return false;
    }
    const std::string_view type(bytes.data() + at + 4, 4);
    if (length != 0 || type != "IDAT") out.append(bytes, at, 12 + length);
    at += 12 + length;
    if (type == "IEND") break;
  }
  out.append(bytes, at, std::string::npos);
  bytes = std::move(out);
  return true;
}

}  // namespace

bool ImageFile::Load(const std::string& path, RgbaImage& out, std::string& error) {
  std::string bytes;
  if (std::string reason; !ContentFile::Read(path, bytes, reason)) {
    error = "image '" + path + "': " + reason;
    return false;
  }
  if (std::string why; !PreparePng(bytes, why)) {
    error = "image '" + path + "': " + why;
    return false;
  }
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = "image '" + path + "': larger than 2 GiB";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> data(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                            &channels, 4),
      stbi_image_free);
  if (!data) {
    error = "image '" + path + "': " + stbi_failure_reason();
    return false;
  }
  out.width = w;
  out.height = h;
  out.pixels.assign(data.get(), data.get() + static_cast<std::size_t>(w) * h * 4);
  return true;
}

bool ImageFile::ReadSize(const std::string& path, int& width, int& height, std::string& error) {
  constexpr std::size_t kHeader = 4096;  // a PNG's signature and IHDR chunk are its first 33 bytes
  std::string bytes;
  if (std::string reason; !ContentFile::Read(path, bytes, reason, kHeader)) {
    error = "image '" + path + "': " + reason;
    return false;
  }
  int channels = 0;
  if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                            &height, &channels))
    return true;
  error = "image '" + path + "': " + stbi_failure_reason();
  return false;
}

bool ImageFile::SavePng(const std::string& path, const RgbaImage& image, std::string& error) {
  // A 3x2 image must hold exactly 3 * 2 * 4 = 24 bytes; with fewer, the encoder would read past
  // the end.
  if (image.IsEmpty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    error = "png '" + path + "': no pixels to write";
    return false;
  }
  // Our own FILE gives a reason (errno) when the path cannot be opened, which stb does not.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) {
    error = "png '" + path + "': cannot open for writing: " + std::strerror(errno);
    return false;
  }
  const int ok = stbi_write_png_to_func(WriteToFile, file.get(), image.width, image.height, 4, image.pixels.data(),
                                        image.width * 4);
  if (!ok || std::ferror(file.get())) {
    error = "png '" + path + "': write failed";
    return false;
  }
  // fclose flushes buffered bytes, so a full disk may show up only here. release() keeps the
  // deleter from closing the file a second time.
  if (std::fclose(file.release()) != 0) {
    error = "png '" + path + "': write failed: " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace engine
