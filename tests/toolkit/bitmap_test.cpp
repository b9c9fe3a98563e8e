#include "toolkit/drawing/bitmap.h"

#include <gtest/gtest.h>

#include <memory>

namespace tk {
namespace {

// A platform's picture `width` pixels wide that counts how often its pixels are fetched, and its
// single pixels asked, and says when it is freed.
class CountingNative final : public Bitmap::Native {
public:
    CountingNative(int& fetches, bool& freed, int width = 0, int* asked = nullptr)
        : fetches_(fetches), freed_(freed), width_(width), asked_(asked) {}
    ~CountingNative() override { freed_ = true; }
    void Fetch(ColourValue* pixels, int width, int height) const override {
        ++fetches_;
        for (int i = 0; i < width * height; ++i) pixels[i] = Rgb(i, 0, 7);
    }
    ColourValue Pixel(int x, int y) const override {
        if (asked_) ++*asked_;
        return Rgb(y * width_ + x, 0, 7);
    }

private:
    int& fetches_;
    bool& freed_;
    int width_;
    int* asked_;
};

TEST(Bitmap, APlatformsPictureIsFetchedOnceAtTheFirstReadAndSharedByCopies) {
    int fetches = 0;
    bool freed = false;
    const Bitmap picture(3, 2, std::make_shared<CountingNative>(fetches, freed, 3));
    const Bitmap copy = picture;
    EXPECT_EQ(fetches, 0);
    EXPECT_NE(copy.NativePicture(), nullptr);
    EXPECT_EQ(copy.Pixel(2, 1), Rgb(5, 0, 7));
    EXPECT_EQ(picture.Pixel(0, 0), Rgb(0, 0, 7));
    EXPECT_EQ(picture.Row(1)[0], Rgb(3, 0, 7));
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(picture.Pixel(3, 0), kBlack);  // outside, as for any picture
}

TEST(Bitmap, SinglePixelsAreAskedOfThePlatformUntilTheWholeIsFetchedAndThenReadHere) {
    int fetches = 0;
    int asked = 0;
    bool freed = false;
    const Bitmap picture(4, 3, std::make_shared<CountingNative>(fetches, freed, 4, &asked));
    EXPECT_EQ(picture.Pixel(3, 2), Rgb(11, 0, 7));
    EXPECT_EQ(picture.Pixel(1, 0), Rgb(1, 0, 7));
    EXPECT_EQ(picture.Pixel(4, 0), kBlack);  // outside: the platform is not asked
    EXPECT_EQ(picture.Pixel(0, -1), kBlack);
    EXPECT_EQ(fetches, 0);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(picture.Row(2)[1], Rgb(9, 0, 7));
    EXPECT_EQ(picture.Pixel(2, 1), Rgb(6, 0, 7));
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(asked, 2);
}

TEST(Bitmap, AChangedCopyIsNoLongerThePlatformsPictureWhileTheOriginalStillIs) {
    int fetches = 0;
    bool freed = false;
    Bitmap picture(2, 2, std::make_shared<CountingNative>(fetches, freed, 2));
    Bitmap changed = picture;
    changed.SetPixel(1, 1, kWhite);
    EXPECT_EQ(changed.NativePicture(), nullptr);
    EXPECT_EQ(changed.Pixel(0, 1), Rgb(2, 0, 7));  // the rest as fetched
    EXPECT_EQ(changed.Pixel(1, 1), kWhite);
    EXPECT_NE(picture.NativePicture(), nullptr);
    EXPECT_EQ(picture.Pixel(1, 1), Rgb(3, 0, 7));
    EXPECT_EQ(fetches, 1);
}

TEST(Bitmap, ThePlatformsPictureIsFreedWithTheLastPictureHoldingIt) {
    int fetches = 0;
    bool freed = false;
    auto picture = std::make_unique<Bitmap>(2, 2, std::make_shared<CountingNative>(fetches, freed));
    Bitmap copy = *picture;
    picture.reset();
    EXPECT_FALSE(freed);
    copy = Bitmap();
    EXPECT_TRUE(freed);
    EXPECT_EQ(fetches, 0);  // never read, never fetched
}

}  // namespace
}  // namespace tk
