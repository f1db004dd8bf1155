// Joins the pictures of a run (a --screenshot-every folder: shot-0001.png, shot-0002.png, ...)
// into one strip PNG, each picture scaled to the same height, left to right in time order and
// wrapped into rows, so a whole run can be looked at in one image.
//
//   cmake --build --preset dev --target tool_strip
//   build/dev/tool_strip /tmp/shots docs/images/strip.png --height 320 --columns 8
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Pixels are packed as three bytes each, row by row from the top without padding, so rgb must hold
// width * height * 3 bytes. The index sums below depend on that.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

constexpr int kGap = 4;  // pixels between pictures and around the strip
constexpr std::uint8_t kBackground[3] = {24, 24, 28};

bool Read(const fs::path& path, Picture& out) {
  int channels = 0;
  // The final 3 asks for RGB whatever the file holds, so alpha is dropped and grey is expanded;
  // channels only receives the file's own count.
  std::uint8_t* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
  if (!data) {
    std::fprintf(stderr, "strip: cannot read '%s': %s\n", path.c_str(), stbi_failure_reason());
    return false;
  }
  // The pixels are copied so that the decoder's buffer can be freed at once. The cast comes first
  // so that the product is computed in std::size_t.
  out.rgb.assign(data, data + static_cast<std::size_t>(out.width) * out.height * 3);
  stbi_image_free(data);
  return true;
}

// Each target pixel is the mean of the source pixels it covers, so a large shrink stays smooth.
Picture ScaleToHeight(const Picture& in, int height) {
  Picture out;
  out.height = height;
  // Keeps the proportions, rounding down: 1280 x 720 at height 320 becomes 568 wide. The lower
  // limit of 1 keeps very narrow pictures from vanishing.
  out.width = std::max(1, in.width * height / in.height);
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // The covered source columns run from x0 up to but not including x1, and each range starts
      // where the previous one ended when shrinking. From 1280 to 568, target column 1 averages
      // columns 2 and 3. When enlarging, a range could be empty, so the max keeps one pixel and
      // the divisor above zero.
      const int x0 = x * in.width / out.width, x1 = std::max(x0 + 1, (x + 1) * in.width / out.width);
      const int y0 = y * in.height / out.height, y1 = std::max(y0 + 1, (y + 1) * in.height / out.height);
      for (int c = 0; c < 3; ++c) {
        long sum = 0;
        for (int sy = y0; sy < y1; ++sy)
          for (int sx = x0; sx < x1; ++sx) sum += in.rgb[(static_cast<std::size_t>(sy) * in.width + sx) * 3 + c];
        out.rgb[(static_cast<std::size_t>(y) * out.width + x) * 3 + c] =
            static_cast<std::uint8_t>(sum / ((x1 - x0) * (y1 - y0)));
      }
    }
  return out;
}

std::vector<fs::path> Shots(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  // Directory order is unspecified, so the names decide the time order. Numbers need leading
  // zeros, as shot-10 sorts before shot-2. A folder that cannot be opened gives an empty list.
  std::sort(files.begin(), files.end());
  return files;
}

// Copies row by row because the two widths differ. Nothing is clipped, so the caller must make the
// sheet large enough.
void Paste(const Picture& p, Picture& sheet, int left, int top) {
  for (int y = 0; y < p.height; ++y)
    std::copy_n(&p.rgb[static_cast<std::size_t>(y) * p.width * 3], p.width * 3,
                &sheet.rgb[(static_cast<std::size_t>(top + y) * sheet.width + left) * 3]);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Joins a folder of run pictures into one strip PNG"};
  std::string folder, output;
  int height = 320, columns = 0;
  app.add_option("folder", folder, "Folder of PNG pictures, joined in name order")
      ->required()
      ->check(CLI::ExistingDirectory);
  app.add_option("output", output, "Strip PNG to write")->required();
  app.add_option("--height", height, "Height of each picture in the strip")->check(CLI::Range(16, 4096));
  app.add_option("--columns", columns, "Pictures per row (0: all in one row)")->check(CLI::Range(0, 1000));
  CLI11_PARSE(app, argc, argv);

  std::vector<Picture> pictures;
  for (const fs::path& file : Shots(folder)) {
    Picture p;
    if (!Read(file, p)) return 1;
    // Only the scaled copy is kept, so a long run does not hold all its full-size pictures in
    // memory.
    pictures.push_back(ScaleToHeight(p, height));
  }
  // Must come before the layout, where an empty list would make perRow zero and a divisor.
  if (pictures.empty()) {
    std::fprintf(stderr, "strip: no PNG in '%s'\n", folder.c_str());
    return 1;
  }
  const int perRow =
      columns > 0 ? std::min<int>(columns, static_cast<int>(pictures.size())) : static_cast<int>(pictures.size());
  // Rounds up, so a partly filled last row counts: 17 pictures at 8 per row need 3 rows.
  const int rows = (static_cast<int>(pictures.size()) + perRow - 1) / perRow;
  int cell = 0;
  // All columns take the width of the widest picture; narrower ones sit at the left of their cell
  // with background beside them.
  for (const Picture& p : pictures) cell = std::max(cell, p.width);
  Picture sheet;
  // One leading gap plus one after each cell: eight cells of 568 make 4 + 8 * 572 = 4580 pixels.
  sheet.width = kGap + perRow * (cell + kGap);
  sheet.height = kGap + rows * (height + kGap);
  sheet.rgb.resize(static_cast<std::size_t>(sheet.width) * sheet.height * 3);
  for (std::size_t i = 0; i < sheet.rgb.size(); ++i) sheet.rgb[i] = kBackground[i % 3];
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
    // With 8 per row, 568 wide cells and height 320, the picture at index 9 goes to column 1, row
    // 1, at left 576 and top 328.
    Paste(pictures[i], sheet, kGap + column * (cell + kGap), kGap + row * (height + kGap));
  }
  if (!stbi_write_png(output.c_str(), sheet.width, sheet.height, 3, sheet.rgb.data(), sheet.width * 3)) {
    std::fprintf(stderr, "strip: cannot write '%s'\n", output.c_str());
    return 1;
  }
  std::printf("strip: %zu pictures in %d row(s), %d x %d, to %s\n", pictures.size(), rows, sheet.width, sheet.height,
              output.c_str());
  return 0;
}
