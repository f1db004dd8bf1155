#include "engine/render/ImageFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

// Static so that no other module's copy of stb clashes with this one at link time.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

void WriteToFile(void* context, void* data, int size) {
  auto* file = static_cast<std::FILE*>(context);
  std::fwrite(data, 1, static_cast<std::size_t>(size), file);
}

}  // namespace

bool ImageFile::Load(const std::string& path, RgbaImage& out, std::string& error) {
  int w = 0, h = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(path.c_str(), &w, &h, &channels, 4), stbi_image_free);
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
  int channels = 0;
  if (stbi_info(path.c_str(), &width, &height, &channels)) return true;
  error = "image '" + path + "': " + stbi_failure_reason();
  return false;
}

bool ImageFile::SavePng(const std::string& path, const RgbaImage& image, std::string& error) {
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
  if (std::fclose(file.release()) != 0) {
    error = "png '" + path + "': write failed: " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace engine
