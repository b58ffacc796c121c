/*
 * Checks the main window's caption text, spaces included: a prefix with name, version and build
 * date and time, then the style in quotes, the slot's file, and a "*" for unsaved work.
 */
#include "session/main_caption.h"

#include <gtest/gtest.h>

namespace tamberlin {
namespace {

TEST(MainCaption, PrefixCarriesVersionAndBuildTime) {
  EXPECT_EQ(captionPrefix("Tamberlin", 1, 2, 3, "Dec  8 2018", "10:38:32"),
            "Tamberlin v1.2.3 by Orvane   compiled Dec  8 2018 10:38:32  ");
}

TEST(MainCaption, ShowsTheStyleAndTheSlotsFile) {
  EXPECT_EQ(mainCaption("P", "Windows", "C:\\a.rdt"), "P  \"Windows\"    C:\\a.rdt ");
  // With no file and nothing unsaved, only the style follows the prefix.
  EXPECT_EQ(mainCaption("P", "Fusion", ""), "P  \"Fusion\" ");
}

TEST(MainCaption, MarksUnsavedWork) {
  EXPECT_EQ(mainCaption("P", "Fusion", "/home/op/a.rdt", true), "P  \"Fusion\"    * /home/op/a.rdt ");
  // Unsaved work with no file name shows "(no file)" after the star.
  EXPECT_EQ(mainCaption("P", "Fusion", "", true), "P  \"Fusion\"    * (no file) ");
}

}  // namespace
}  // namespace tamberlin
