/*
 * Runs the tour script against the binary under test and compares the screenshots it takes with
 * the committed ones. The script writes into the test's scratch folder, so the committed images
 * are only read. Differences come back as text, which lets one run report each screenshot that
 * changed instead of stopping at the first.
 */
#include "engine/render/Image.h"
#include "tests/app/RunFolderTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace app::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRefresh =
    "If the look changed on purpose, refresh the committed screenshots with `scripts/tour docs/screenshots` "
    "and commit them with the change.";

// Single quotes make the shell take a path with spaces as one word; the path itself must not hold
// a single quote.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::set<std::string> Screenshots(const fs::path& folder) {
    std::set<std::string> names;
    // Looks at this folder only, not at subfolders, and throws when the folder does not exist.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
    }
    return names;
}

// "" when both images have the same pixels, else what differs.
std::string Difference(const engine::Image& played, const engine::Image& committed) {
    if (played.Empty() || committed.Empty()) return "one of them cannot be read";
    // Sizes must agree before the pixel loop, which reads both images at coordinates bounded by
    // the played one.
    if (played.Width() != committed.Width() || played.Height() != committed.Height()) {
        return "the size changed from " + std::to_string(committed.Width()) + "x" +
               std::to_string(committed.Height()) + " to " + std::to_string(played.Width()) + "x" +
               std::to_string(played.Height());
    }
    int changed = 0;
    int firstX = 0;
    int firstY = 0;
    for (int y = 0; y < played.Height(); ++y) {
        for (int x = 0; x < played.Width(); ++x) {
            if (played.At(x, y) == committed.At(x, y)) continue;
            // Rows are scanned from y = 0, so "first" means lowest y, then lowest x: changes at
            // (5, 2) and (1, 3) give "2 pixels changed, the first at (5, 2)".
            if (changed++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (changed == 0) return "";
    return std::to_string(changed) + " pixels changed, the first at (" + std::to_string(firstX) + ", " +
           std::to_string(firstY) + ")";
}

// The README's tour replayed by scripts/tour with the binary under test: every screenshot it takes
// must match the committed one pixel for pixel (the offscreen renderer is our own and deterministic).
class TourTest : public RunFolderTest {};

TEST_F(TourTest, EveryScreenshotMatchesTheCommittedOnePixelForPixel) {
    const fs::path source = ZENTRIK_SOURCE_DIR;
    const fs::path committed = source / "docs" / "screenshots";
    // The binary is handed over in the ZENTRIK environment variable. Standard output and errors
    // both go to tour.out, whose text then explains a failing exit status.
    const std::string command = "ZENTRIK=" + Quoted(ZentrikProcess::Binary()) + " " +
                                Quoted(source / "scripts" / "tour") + " " + Quoted(Path("tour")) + " >" +
                                Quoted(Path("tour.out")) + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << Read("tour.out");

    // Screenshots that need more than a first start (a served promotion) are kept by hand beside these.
    const std::set<std::string> taken = Screenshots(Path("tour"));
    // Without this a tour that took no pictures would pass, since the loop below would have
    // nothing to compare.
    EXPECT_GE(taken.size(), 2u) << Read("tour.out");
    for (const std::string& name : taken) {
        // Only the tour's names are looked up, so a committed screenshot the tour does not take is
        // no failure. Skipping the comparison here still lets the remaining names be checked.
        if (!fs::exists(committed / name)) {
            ADD_FAILURE() << "the tour takes " << name << ", which docs/screenshots lacks. " << kRefresh;
            continue;
        }
        const std::string difference = Difference(engine::Image::LoadPng((Path("tour") / name).string()),
                                                  engine::Image::LoadPng((committed / name).string()));
        EXPECT_EQ(difference, "") << "docs/screenshots/" << name << " no longer matches the tour. "
                                  << kRefresh;
    }
}

}  // namespace
}  // namespace app::test
