#include "rulers/ruler_scale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace huewick {
namespace {

constexpr int kDesignPpi = 96;

// A horizontal ruler's scale with `caption` chosen and resolved at `ppi`.
RulerScale ResolvedHorizontal(const std::string& caption, int ppi = kDesignPpi) {
    RulerScale scale(HorizontalRulerCaptions());
    scale.ChooseUnit(caption);
    scale.ResolveUnit(ppi);
    return scale;
}

TEST(RulerScale, UnitsAtNinetySixPixelsPerInch) {
    struct Case {
        RulerCaptions captions;
        std::string caption;
        double pixelsPerUnit;
        const char* suffix;
        const char* at369;
        const char* at154;
    } const cases[] = {
        {HorizontalRulerCaptions(), "Pixel", 1.0, " pxl", "369.00", "154.00"},
        {HorizontalRulerCaptions(), "Centimetre", 37.795275590551, " cm", "9.76", "4.07"},
        {HorizontalRulerCaptions(), "Milimetre", 3.7795275590551, " mm", "97.63", "40.75"},
        {HorizontalRulerCaptions(), "Inch", 96.0, " inch", "3.84", "1.60"},
        {VerticalRulerCaptions(), "Pixel", 1.0, " pxl", "369.00", "154.00"},
        {VerticalRulerCaptions(), "Centimeter", 37.795275590551, " cm", "9.76", "4.07"},
        {VerticalRulerCaptions(), "Milimeter", 3.7795275590551, " mm", "97.63", "40.75"},
        {VerticalRulerCaptions(), "Inch", 96.0, " inch", "3.84", "1.60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        RulerScale scale(c.captions);
        scale.ChooseUnit(c.caption);
        EXPECT_EQ(scale.UnitText(), " " + c.caption);
        scale.ResolveUnit(kDesignPpi);
        EXPECT_NEAR(scale.PixelsPerUnit(), c.pixelsPerUnit, 1e-12);
        EXPECT_EQ(scale.UnitText(), c.suffix);
        EXPECT_EQ(scale.Measure(369), c.at369);
        EXPECT_EQ(scale.ValueText(), c.at369);
        EXPECT_EQ(scale.ReadoutText(), std::string(c.at369) + " " + c.suffix);
        EXPECT_EQ(scale.Measure(154), c.at154);
        EXPECT_EQ(scale.Measure(0), "0.00");
    }
}

TEST(RulerScale, MillimetresAreTheCentimetreScaleDividedByTen) {
    const double centimetre = ResolvedHorizontal("Centimetre").PixelsPerUnit();
    const double millimetre = ResolvedHorizontal("Milimetre").PixelsPerUnit();
    EXPECT_NEAR(millimetre * 10, centimetre, 1e-12);
}

TEST(RulerScale, InchTiesRoundAwayFromZero) {
    struct Case {
        int span;
        const char* text;
    } const cases[] = {{12, "0.13"}, {36, "0.38"}, {60, "0.63"}, {-12, "-0.13"}, {-36, "-0.38"}};
    RulerScale scale = ResolvedHorizontal("Inch");
    for (const Case& c : cases) EXPECT_EQ(scale.Measure(c.span), c.text) << c.span;
}

TEST(RulerScale, NewScaleResolvesToPixelsWithAnyResolution) {
    for (const int ppi : {96, 120, 1}) {
        RulerScale scale(VerticalRulerCaptions());
        scale.ResolveUnit(ppi);
        EXPECT_EQ(scale.PixelsPerUnit(), 1.0);
        EXPECT_EQ(scale.UnitText(), " pxl");
    }
}

TEST(RulerScale, NewScaleTexts) {
    const RulerScale scale(HorizontalRulerCaptions());
    EXPECT_EQ(scale.UnitText(), "");
    EXPECT_EQ(scale.ValueText(), "");
    EXPECT_EQ(scale.ReadoutText(), " ");
    EXPECT_EQ(scale.ResizeHintText(), "Resize window =>  ");
}

TEST(RulerScale, TextsPutTwoBlanksBeforeTheUnit) {
    RulerScale scale = ResolvedHorizontal("Centimetre");
    EXPECT_EQ(scale.Measure(0), "0.00");
    EXPECT_EQ(scale.ReadoutText(), "0.00  cm");
    EXPECT_EQ(scale.ResizeHintText(), "Resize window => 0.00  cm");
}

TEST(RulerScale, TextsUseTheStoredValueWithoutMeasuring) {
    RulerScale scale = ResolvedHorizontal("Pixel");
    scale.Measure(369);
    scale.ChooseUnit("Inch");
    scale.ResolveUnit(kDesignPpi);
    EXPECT_EQ(scale.ValueText(), "369.00");
    EXPECT_EQ(scale.ReadoutText(), "369.00  inch");
    EXPECT_EQ(scale.ResizeHintText(), "Resize window => 369.00  inch");
}

TEST(RulerScale, ChoosingOnlyStoresTheCaptionUntilTheNextResolution) {
    RulerScale scale = ResolvedHorizontal("Inch");
    scale.Measure(48);
    scale.ChooseUnit("Pixel");
    EXPECT_EQ(scale.UnitText(), " Pixel");
    EXPECT_EQ(scale.PixelsPerUnit(), 96.0);
    EXPECT_EQ(scale.ValueText(), "0.50");
    EXPECT_EQ(scale.ReadoutText(), "0.50  Pixel");
}

TEST(RulerScale, ResolvingAgainKeepsTheScaleOfTheChoice) {
    RulerScale scale = ResolvedHorizontal("Inch");
    scale.ResolveUnit(120);
    EXPECT_EQ(scale.PixelsPerUnit(), 96.0);
    EXPECT_EQ(scale.UnitText(), " inch");
    EXPECT_EQ(scale.Measure(96), "1.00");
}

TEST(RulerScale, ChoosingTheActiveUnitAgainPicksUpTheNewResolution) {
    RulerScale scale = ResolvedHorizontal("Inch");
    scale.ChooseUnit("Inch");
    EXPECT_EQ(scale.UnitText(), " Inch");
    scale.ResolveUnit(kDesignPpi);
    EXPECT_EQ(scale.PixelsPerUnit(), 96.0);
    EXPECT_EQ(scale.UnitText(), " inch");
    scale.ChooseUnit("Inch");
    scale.ResolveUnit(120);
    EXPECT_EQ(scale.PixelsPerUnit(), 120.0);
    EXPECT_EQ(scale.Measure(60), "0.50");
}

TEST(RulerScale, CaptionsOfTheOtherRulerAreNotRecognised) {
    struct Case {
        RulerCaptions captions;
        const char* foreign;
    } const cases[] = {
        {HorizontalRulerCaptions(), "Centimeter"}, {HorizontalRulerCaptions(), "Milimeter"},
        {VerticalRulerCaptions(), "Centimetre"},   {VerticalRulerCaptions(), "Milimetre"},
        {VerticalRulerCaptions(), "inch"},  // comparison is case-sensitive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foreign);
        RulerScale scale(c.captions);
        scale.ResolveUnit(kDesignPpi);
        scale.ChooseUnit(c.foreign);
        scale.ResolveUnit(kDesignPpi);
        EXPECT_EQ(scale.UnitText(), std::string(" ") + c.foreign);
        EXPECT_EQ(scale.PixelsPerUnit(), 1.0);
        EXPECT_EQ(scale.Measure(369), "369.00");
    }
}

TEST(RulerScale, CaptionIsMatchedWithoutSurroundingBlanksAndControls) {
    RulerScale scale = ResolvedHorizontal("\tInch \r\n");
    EXPECT_EQ(scale.UnitText(), " inch");
    EXPECT_EQ(scale.PixelsPerUnit(), 96.0);
}

TEST(RulerScale, BlankChoiceMeansPixels) {
    RulerScale scale = ResolvedHorizontal("Inch");
    scale.ChooseUnit("  ");
    scale.ResolveUnit(kDesignPpi);
    EXPECT_EQ(scale.UnitText(), " pxl");
    EXPECT_EQ(scale.PixelsPerUnit(), 1.0);
}

TEST(RulerScale, MeasuringBeforeAnyResolutionCountsPixels) {
    RulerScale scale(VerticalRulerCaptions());
    EXPECT_EQ(scale.Measure(154), "154.00");
    EXPECT_EQ(scale.ReadoutText(), "154.00 ");
}

TEST(ReadoutValueText, RoundsTheExactValueHalfAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    } const cases[] = {
        {0.125, "0.13"},
        {0.375, "0.38"},
        {0.625, "0.63"},
        {0.875, "0.88"},
        {-0.125, "-0.13"},
        {-0.625, "-0.63"},
        {9.996, "10.00"},
        {99.995, "100.00"},
        {-9.996, "-10.00"},
        {0.5, "0.50"},
        {0.0, "0.00"},
        {-0.0, "0.00"},
        {0.004, "0.00"},
        {0.005, "0.01"},
        {0.07, "0.07"},
        {1.0, "1.00"},
        // these doubles lie just below the decimal half they are written as
        {2.675, "2.67"},
        {1.005, "1.00"},
        {0.015, "0.01"},
        {-2.675, "-2.67"},
        {1234567.0, "1234567.00"},  // no thousands separators
        {1e15 + 0.125, "1000000000000000.13"},
        {1e20, "100000000000000000000.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadoutValueText(c.value), c.text) << c.value;
}

TEST(ReadoutValueText, HugeAndNonFiniteValuesStayReadable) {
    const std::string largest = ReadoutValueText(std::numeric_limits<double>::max());
    EXPECT_EQ(largest.substr(0, 6), "179769");
    EXPECT_EQ(largest.size(), 309u + 3u);
    EXPECT_EQ(largest.substr(largest.size() - 3), ".00");
    EXPECT_EQ(ReadoutValueText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(ReadoutValueText(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(ReadoutValueText(std::nan("")), "nan");
}

TEST(DeviceLengthText, NothingAtRatioOneAndTheSpanInScreenPixelsOtherwise) {
    struct Case {
        int span;
        double ratio;
        const char* text;
    };
    for (const Case c : {Case{369, 1.0, ""}, Case{0, 1.0, ""}, Case{369, 2.0, " (738 device pixels)"},
                         Case{0, 2.0, " (0 device pixels)"}, Case{3, 1.5, " (5 device pixels)"},
                         Case{1, 1.25, " (1 device pixel)"}, Case{-4, 2.0, " (-8 device pixels)"},
                         Case{154, 3.0, " (462 device pixels)"}})
        EXPECT_EQ(DeviceLengthText(c.span, c.ratio), c.text) << c.span << " at " << c.ratio;
}

// Runs a test under a C locale whose decimal separator is a comma, and restores "C".
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) return;
        }
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(DecimalCommaLocale, ReadoutKeepsTheFullStop) {
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    EXPECT_EQ(ReadoutValueText(1234.5), "1234.50");
    RulerScale scale = ResolvedHorizontal("Milimetre");
    EXPECT_EQ(scale.Measure(369), "97.63");
    EXPECT_EQ(scale.ReadoutText(), "97.63  mm");
}

}  // namespace
}  // namespace huewick
