// Pictures as the content folder holds them, including ones a tool wrote oddly.
#include "engine/render/ImageFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using engine::ImageFile;
using engine::RgbaImage;

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("orvane-image-" + std::to_string(::getpid()) + "-" + name))
      .string();
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

RgbaImage Checkerboard() {
  RgbaImage image{3, 2, {}};
  for (int i = 0; i < 6; ++i) image.pixels.insert(image.pixels.end(), {std::uint8_t(i * 40), 10, 200, 255});
  return image;
}

// Found by fuzzing: a PNG whose first data chunk is empty made the decoder hand memcpy a null
// buffer. Such a chunk is allowed and carries nothing; the picture reads as without it.
TEST(ImageFile, APngWithEmptyDataChunksReadsAsWithoutThem) {
  const std::string path = TempPath("empty-idat.png");
  const RgbaImage image = Checkerboard();
  std::string error;
  ASSERT_TRUE(ImageFile::SavePng(path, image, error)) << error;
  std::string bytes = ReadBytes(path);
  const std::string emptyData("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12);
  bytes.insert(8 + 25, emptyData);             // after the signature and the header chunk
  bytes.insert(bytes.size() - 12, emptyData);  // and before the end chunk
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  RgbaImage read;
  ASSERT_TRUE(ImageFile::Load(path, read, error)) << error;
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.height, 2);
  EXPECT_EQ(read.pixels, image.pixels);
  int width = 0, height = 0;
  ASSERT_TRUE(ImageFile::ReadSize(path, width, height, error)) << error;
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  std::filesystem::remove(path);
}

// Found by fuzzing: a data chunk claiming about a gigabyte in a file of 416 bytes, for which the
// decoder reserved the memory before reading anything.
TEST(ImageFile, APngChunkThatRunsPastTheEndOfTheFileIsRefusedBeforeDecoding) {
  const std::string path = TempPath("long-chunk.png");
  std::string error;
  ASSERT_TRUE(ImageFile::SavePng(path, Checkerboard(), error)) << error;
  std::string bytes = ReadBytes(path);
  bytes.replace(8 + 25, 4, std::string("\x7f\xff\xff\xf0", 4));  // the first data chunk's length
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  RgbaImage read;
  EXPECT_FALSE(ImageFile::Load(path, read, error));
  EXPECT_NE(error.find("damaged PNG: the chunk at byte 33 claims 2147483632 bytes, more than the file holds"),
            std::string::npos)
      << error;
  // Also found by fuzzing: an empty first data chunk whose checksum is cut off, which the decoder
  // read before it noticed the end of the file.
  bytes.replace(8 + 25, 4, std::string(4, '\0'));
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, 8 + 25 + 11);
  EXPECT_FALSE(ImageFile::Load(path, read, error));
  EXPECT_NE(error.find("damaged PNG: the file ends inside the chunk at byte 33"), std::string::npos) << error;
  std::filesystem::remove(path);
}

TEST(ImageFile, AMissingOrUndecodableFileNamesItselfAndWhy) {
  const std::string missing = TempPath("missing.png");
  RgbaImage read;
  std::string error;
  EXPECT_FALSE(ImageFile::Load(missing, read, error));
  EXPECT_NE(error.find("image '" + missing + "': No such file"), std::string::npos) << error;
  const std::string text = TempPath("text.png");
  std::ofstream(text) << "not a picture";
  EXPECT_FALSE(ImageFile::Load(text, read, error));
  EXPECT_NE(error.find("image '" + text + "': "), std::string::npos) << error;
  std::filesystem::remove(text);
}

}  // namespace
