// Sound names stay inside the sounds folder, and a file's problem names the file.
#include "engine/audio/SoundFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::SoundFiles;

TEST(SoundFiles, ANameHoldsOnlyLettersDigitsDashesAndUnderscores) {
  struct Case {
    const char* name;
    bool valid;
  };
  // A dot is refused along with slashes and spaces, so callers pass the bare clip name: "good"
  // stands for sounds/good.wav, while "clip.wav" is not a valid name.
  for (const Case& c : {Case{"hit-soft", true}, Case{"Train_Ride2", true}, Case{"", false}, Case{"../save", false},
                        Case{"sub/clip", false}, Case{"clip.wav", false}, Case{"with space", false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SoundFiles::ValidName(c.name), c.valid);
  }
}

TEST(SoundFiles, TheProblemOfAClipNamesItsFileAndWhatIsWrong) {
  const test_support::TempDir temp("orvane_sound_files");
  const std::filesystem::path& dir = temp.Path();
  std::filesystem::create_directories(dir / "sounds");
  // The temporary stream creates the file and closes it within this statement, leaving zero bytes:
  // the file is found but has no WAV header to read.
  std::ofstream(dir / "sounds/empty.wav");
  std::filesystem::copy_file(ORVANE_SOURCE_DIR "/content/sounds/button-tap.wav", dir / "sounds/good.wav");
  struct Case {
    const char* name;
    const char* says;  // empty: no problem
  };
  // No file matches "../good" either, so expecting the message about characters rather than "no
  // file" shows that the name is checked before the disk.
  for (const Case& c : {Case{"good", ""}, Case{"absent", "no file"}, Case{"empty", "not a readable WAV"},
                        Case{"../good", "may hold only"}}) {
    SCOPED_TRACE(c.name);
    const std::string problem = SoundFiles::Problem(dir.string(), c.name);
    if (*c.says == '\0') {
      EXPECT_EQ(problem, "");
      continue;
    }
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    // Only a valid name must have its path in the message; "../good" is refused for its characters
    // alone.
    if (SoundFiles::ValidName(c.name)) {
      EXPECT_NE(problem.find(SoundFiles::Path(dir.string(), c.name)), std::string::npos) << problem;
    }
  }
}

}  // namespace
