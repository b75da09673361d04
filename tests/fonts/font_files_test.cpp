/*
 * Checks which font files are found in the Windows and per-user folders, and how these and the
 * families known to a matcher decide the choices offered and the default. The fixture builds both
 * folders empty under a scratch root, and each test adds the files it needs. Matcher answers come
 * from a map passed to sources, so no installed font affects the results.
 */
#include "../support/scratch_folder.h"
#include "fonts/font_files.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace tovrin::fonts {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// A Windows folder and a LOCALAPPDATA folder of our own, with font files put in on demand.
class FontFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(system_fonts());
        fs::create_directories(user_fonts());
    }

    fs::path system_fonts() const { return root / "Windows" / "Fonts"; }
    fs::path user_fonts() const { return root / "Local" / "Microsoft" / "Windows" / "Fonts"; }
    FontFolders folders() const { return font_folders(root / "Windows", root / "Local"); }

    // The content is no font, so the lookups tested here go by the presence of a file and not by
    // what is in it.
    static void touch(const fs::path& path) { std::ofstream(path) << "font"; }

    FontSources sources(std::map<std::string, fs::path> families = {}) const {
        // The lookup keeps its own copy of the map because it is called after the argument is
        // gone. A family that is not in the map gives no path, as with a matcher that finds
        // nothing.
        return {folders(),
                [families](std::string_view family) -> std::optional<fs::path> {
                    auto found = families.find(std::string(family));
                    if (found == families.end()) {
                        return std::nullopt;
                    }
                    return found->second;
                },
                {}};
    }

    tovrin::test_support::ScratchFolder scratch{"tovrin-fonts"};
    // Initialized from scratch, so it has to stay declared after it.
    const fs::path& root = scratch.path();
};

TEST(FontFolders, WindowsFolderFirstThenPerUserFolderWhenSet) {
    EXPECT_THAT(
        font_folders("W", fs::path("L")).in_search_order,
        ElementsAre(fs::path("W") / "Fonts", fs::path("L") / "Microsoft" / "Windows" / "Fonts"));
    EXPECT_THAT(font_folders("W", std::nullopt).in_search_order,
                ElementsAre(fs::path("W") / "Fonts"));
}

TEST_F(FontFoldersTest, FindsNamesInOrderWithinAFolderAndFoldersInOrder) {
    constexpr std::string_view names[] = {"YuGothR.ttc", "meiryo.ttc"};
    EXPECT_EQ(find_font_file(names, folders()), std::nullopt);

    touch(user_fonts() / "YuGothR.ttc");
    EXPECT_EQ(find_font_file(names, folders()), user_fonts() / "YuGothR.ttc");

    // A later name in the system folder wins over an earlier name in the per-user folder.
    touch(system_fonts() / "meiryo.ttc");
    EXPECT_EQ(find_font_file(names, folders()), system_fonts() / "meiryo.ttc");

    // With both names in the system folder, the order of the names decides.
    touch(system_fonts() / "YuGothR.ttc");
    EXPECT_EQ(find_font_file(names, folders()), system_fonts() / "YuGothR.ttc");
}

TEST_F(FontFoldersTest, AFolderWithAFontsNameIsNoFontFile) {
    constexpr std::string_view names[] = {"cour.ttf"};
    // The path exists but is a directory, so a check for existence alone would wrongly accept it.
    fs::create_directory(system_fonts() / "cour.ttf");
    EXPECT_EQ(find_font_file(names, folders()), std::nullopt);
}

TEST_F(FontFoldersTest, OnlyTheBuiltInFontWithoutAnyFontFile) {
    EXPECT_THAT(available_font_choices(sources()), ElementsAre(built_in_font_name));
    EXPECT_EQ(default_font_name(sources()), built_in_font_name);
}

TEST_F(FontFoldersTest, AvailableChoicesKeepPickerOrderWithBuiltInLast) {
    touch(user_fonts() / "cour.ttf");
    touch(system_fonts() / "lucon.ttf");
    // This file is never created: the path a matcher returns is enough to make its family
    // available.
    auto found = sources({{"Liberation Mono", root / "LiberationMono-Regular.ttf"}});

    // Lucida Console precedes Courier New although its file was added later, because the picker's
    // order counts and not the folder or the time. The default is the first entry of this list.
    EXPECT_THAT(available_font_choices(found), ElementsAre("Lucida Console", "Courier New",
                                                           "Liberation Mono", built_in_font_name));
    EXPECT_EQ(default_font_name(found), "Lucida Console");
}

TEST_F(FontFoldersTest, WindowsFontsComeBeforeMatcherFamilies) {
    auto found = sources({{"DejaVu Sans Mono", root / "DejaVuSansMono.ttf"}});
    EXPECT_EQ(default_font_name(found), "DejaVu Sans Mono");

    // The sources made above are used again. They hold folder paths and no listing, so a file
    // added later is found and moves the default ahead of the matcher's family.
    touch(system_fonts() / "CascadiaMono.ttf");
    EXPECT_EQ(default_font_name(found), "Cascadia Mono");
    EXPECT_EQ(font_choice_file(*find_font_choice("Cascadia Mono"), found),
              system_fonts() / "CascadiaMono.ttf");
}

TEST(FontChoices, PickerOrderAndLookupByName) {
    std::vector<std::string_view> names;
    for (const auto& choice : font_choices()) {
        names.push_back(choice.name);
    }
    // This order also sets the default, so moving an entry changes which font is chosen when
    // several are available.
    EXPECT_THAT(names, ElementsAre("Consolas", "Cascadia Mono", "Lucida Console", "Courier New",
                                   "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono",
                                   "Hack (built in)"));
    EXPECT_THAT(find_font_choice("Consolas")->file_names, ElementsAre("consola.ttf"));
    EXPECT_TRUE(find_font_choice(built_in_font_name)->built_in());
    // Names are compared with case, and an unknown one gives a null pointer, which callers must
    // check before using the result.
    EXPECT_EQ(find_font_choice("consolas"), nullptr);
}

} // namespace
} // namespace tovrin::fonts
