#pragma once
// PNG files to and from RgbaImage (the only picture format the content uses).
#include <string>

#include "engine/render/RgbaImage.h"

namespace engine {

class ImageFile {
 public:
  // Reads a PNG and converts it to RGBA. False and a message naming the file and the decoder's (or
  // the system's) reason on failure; a file that is there but cannot be read is also reported to
  // ContentFile's read failures.
  static bool Load(const std::string& path, RgbaImage& out, std::string& error);
  // The picture's size from its header, without decoding it: a reader that bounds the size checks
  // before it pays for the pixels. False and a message as Load gives for a file it cannot read.
  static bool ReadSize(const std::string& path, int& width, int& height, std::string& error);
  static bool SavePng(const std::string& path, const RgbaImage& image, std::string& error);
};

}  // namespace engine
