#include "toolkit/drawing/bitmap.h"

#include <gtest/gtest.h>

#include <memory>

namespace tk {
namespace {

// A platform's picture that counts how often its pixels are fetched and says when it is freed.
class CountingNative final : public Bitmap::Native {
public:
    CountingNative(int& fetches, bool& freed) : fetches_(fetches), freed_(freed) {}
    ~CountingNative() override { freed_ = true; }
    void Fetch(ColourValue* pixels, int width, int height) const override {
        ++fetches_;
        for (int i = 0; i < width * height; ++i) pixels[i] = Rgb(i, 0, 7);
    }

private:
    int& fetches_;
    bool& freed_;
};

TEST(Bitmap, APlatformsPictureIsFetchedOnceAtTheFirstReadAndSharedByCopies) {
    int fetches = 0;
    bool freed = false;
    const Bitmap picture(3, 2, std::make_shared<CountingNative>(fetches, freed));
    const Bitmap copy = picture;
    EXPECT_EQ(fetches, 0);
    EXPECT_NE(copy.NativePicture(), nullptr);
    EXPECT_EQ(copy.Pixel(2, 1), Rgb(5, 0, 7));
    EXPECT_EQ(picture.Pixel(0, 0), Rgb(0, 0, 7));
    EXPECT_EQ(picture.Row(1)[0], Rgb(3, 0, 7));
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(picture.Pixel(3, 0), kBlack);  // outside, as for any picture
}

TEST(Bitmap, AChangedCopyIsNoLongerThePlatformsPictureWhileTheOriginalStillIs) {
    int fetches = 0;
    bool freed = false;
    Bitmap picture(2, 2, std::make_shared<CountingNative>(fetches, freed));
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
