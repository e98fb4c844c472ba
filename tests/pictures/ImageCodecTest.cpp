/*
 * Checks how ImageCodec scales, turns, converts and refuses pictures. The files are made in
 * memory, and the red corner of the marked image reveals how a decoded photo was turned.
 */
#include "pictures/Photos.h"
#include "support/Printers.h"

#include <QColorSpace>

#include <gmock/gmock.h>

TEST(ImageCodec, TheLongSideIsExactAndNoSideVanishes) {
    // Squares of every length are tried, since a rounded scale factor could miss 320 by one pixel
    // at just a few of them.
    for (int length = 1; length <= 5000; ++length)
        ASSERT_EQ(ImageCodec::WithLongSide({length, length}, 320), QSize(320, 320)) << length;
    // The short side is 20 * 320 / 1000 = 6.4, rounded to 6. Below, 1 * 320 / 5000 = 0.064 would
    // round to 0 and is held at 1.
    EXPECT_EQ(ImageCodec::WithLongSide({1000, 20}, 320), QSize(320, 6));
    EXPECT_EQ(ImageCodec::WithLongSide({1, 5000}, 320), QSize(1, 320));
}

TEST(ImageCodec, APhotoIsTurnedByItsTagOnlyOnRequest) {
    const struct {
        char tag;
        QSize size;
        const char* corner;
    } cases[] = {{1, {80, 60}, "top left"},  {2, {80, 60}, "top right"},   {3, {80, 60}, "bottom right"},
                 {6, {60, 80}, "top right"}, {8, {60, 80}, "bottom left"}, {77, {80, 60}, "top left"}};
    // Tags 6 and 8 swap the sides, so 400 by 300 is bounded to 60 by 80 instead of 80 by 60. Tag
    // 77 is no EXIF orientation and leaves the photo as it is.
    for (const auto& [tag, size, corner] : cases) {
        SCOPED_TRACE(int(tag));
        const QByteArray file = PhotoFile({400, 300}, tag);
        const QImage upright = ImageCodec::Decode(file, {.longestSide = 80, .upright = true}).image;
        EXPECT_EQ(upright.size(), size);
        EXPECT_EQ(MarkedCorner(upright), corner);
        EXPECT_EQ(MarkedCorner(ImageCodec::Decode(file).image), "top left");
    }
}

TEST(ImageCodec, AWideGamutPhotoKeepsItsColors) {
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(qRgb(200, 60, 40));
    photo.setColorSpace(QColorSpace::SRgb);
    photo.convertToColorSpace(QColorSpace::DisplayP3);
    // Display P3 stores this red under another number, so getting about 200 back shows that
    // decoding converts to sRGB.
    EXPECT_NEAR(qRed(ImageCodec::Decode(ImageCodec::EncodePNG(photo)).image.pixel(0, 0)), 200, 2);
}

TEST(ImageCodec, WhatIsNoPictureOrClaimsAnAbsurdSizeIsRefusedWithAReason) {
    QByteArray giant = PhotoFile({16, 16});
    // In a JPEG, height and width start five bytes after the start of the frame header: two for
    // the marker, two for the length, one for the precision. Both become 60000.
    giant.replace(giant.indexOf("\xff\xc0") + 5, 4, QByteArray::fromHex("ea60 ea60"));
    // The first 70 bytes still hold the PNG header with a valid size, so the failure comes only
    // when the pixels are read.
    const QByteArray cutShort = ImageCodec::EncodePNG(MarkedImage({64, 64})).left(70);

    for (const QByteArray& file :
         {QByteArray(), QByteArray("<svg width='9' height='9'/>"), cutShort, giant}) {
        const auto decoded = ImageCodec::Decode(file, {.longestSide = 320});
        EXPECT_TRUE(decoded.image.isNull());
        EXPECT_FALSE(decoded.error.isEmpty());
    }
}
