// Number text as printf writes it in the C locale, without a window.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "model/NumberFormat.h"

namespace {

// The durations of the Open command's status text (five digits) and the
// numbers of the export files (six, and three for colours).
TEST(NumberFormatTest, GeneralFormLikePrintfWhateverTheLocale) {
    const struct {
        double value;
        int precision;
        const char* text;
    } cases[] = {
        {0.0, 5, "0"},
        {10.0, 5, "10"},
        {0.5, 5, "0.5"},
        {12.345678, 5, "12.346"},
        {123456.0, 5, "1.2346e+05"},
        {-0.25, 6, "-0.25"},
        {1e308, 6, "1e+308"},
        {0.0001, 6, "0.0001"},
        {0.00001, 6, "1e-05"},
        {25.0, 6, "25"},
        {200.0 / 255.0, 3, "0.784"},
    };
    const std::string previous = setlocale(LC_NUMERIC, nullptr);
    const bool comma = setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneral(c.value, c.precision), c.text) << c.value << " " << c.precision;
    setlocale(LC_NUMERIC, previous.c_str());
    if (!comma) GTEST_SKIP() << "no German locale here; checked in the C locale only";
}

}  // namespace
