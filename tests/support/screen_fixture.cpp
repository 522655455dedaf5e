/*
 * Fills, counts and compares the screen by treating the live frame buffer as one row-by-row run of
 * colour bytes. A comparison looks for the first difference, and only when there is one does it
 * count the rest and save both frames, so a passing check touches no files.
 */
#include "tests/support/screen_fixture.h"

#include "platform/headless/shot.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace pixola::test {

void screen_fixture::clear(std::uint8_t c) { std::fill_n(fb(), machine::framebytes, c); }

int screen_fixture::count_not(std::uint8_t c)
{
    return static_cast<int>(machine::framebytes - std::count(fb(), fb() + machine::framebytes, c));
}

::testing::AssertionResult screen_fixture::showing(const std::vector<std::uint8_t>& expected)
{
    // This must come before the mismatch search, which reads as many screen bytes as expected
    // holds: a longer vector would run past the frame buffer, and a shorter one would leave pixels
    // unchecked.
    if (expected.size() != static_cast<std::size_t>(machine::framebytes)) {
        return ::testing::AssertionFailure() << "the expected frame holds " << expected.size() << " bytes";
    }
    const auto [e, a] = std::mismatch(expected.begin(), expected.end(), fb());
    if (e == expected.end()) {
        return ::testing::AssertionSuccess();
    }
    // The byte offset gives the pixel: at a width of 320, offset 32110 is (110, 100).
    const auto first = e - expected.begin();
    auto failure = ::testing::AssertionFailure();
    failure << "the screen differs first at (" << first % machine::screenwidth << ", "
            << first / machine::screenwidth << "): expected colour " << int{*e} << ", found " << int{*a}
            << "; "
            << std::count_if(expected.begin(), expected.end(),
                             [&, i = 0](std::uint8_t v) mutable { return v != fb()[i++]; })
            << " pixels differ";
    std::uint8_t dac[768];
    machine::dacreadall(dac);
    const auto dir = std::filesystem::path(PIXOLA_BINARY_DIR) / "pictures";
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "screen";
    // Parameterised tests have slashes in their names, which would otherwise be taken as folders.
    std::replace(name.begin(), name.end(), '/', '_');
    const auto base = (dir / name).string();
    try {
        std::filesystem::create_directories(dir);
        pixola::headless::write_shot(base + "-expected.png", expected.data(), dac);
        pixola::headless::write_shot(base + "-actual.png", fb(), dac);
        failure << "; see " << base << "-expected.png and " << base << "-actual.png";
    } catch (const std::exception& x) {
        // A failed write only adds to the message, so the mismatch itself is still reported.
        failure << "; the frames could not be written: " << x.what();
    }
    return failure;
}

} // namespace pixola::test
